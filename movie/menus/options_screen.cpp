// Options screen: the widgets bound to the root's settings and the host's language.
#include "movie/menus/options_screen.h"

#include "movie/root/root.h"
#include "runtime/translate.h"
#include "ui/settings.h"

namespace orvik::movie {
namespace {

constexpr double kMusicTrackY = 236, kSoundTrackY = 275;
// The language's row, above the volumes: the panel reaches that much higher than the others'.
constexpr double kPanelY = 123, kLanguageY = 197;

// Takes two depths, the given one for the track and the next for the knob, so callers must keep
// both free: the sliders at 10 and 12 use 10 to 13.
ui::Slider* add_slider(rt::Clip& parent, const std::string& name, int depth, double track_y) {
  // The track picture runs under the knob's whole travel; both sit centred on the track's line.
  add_picture(parent, name + "_track", depth, "menu_slider_track", kSliderLeft, track_y - 5);
  auto* knob = parent.create<ui::Slider>(name, depth + 1, kSliderLeft, kSliderLength);
  knob->y = track_y - ui::Slider::kKnobHeight / 2;
  return knob;
}

ui::CheckBox* add_check_box(Menu& menu, rt::Clip& parent, const std::string& name, int depth, double x, double y) {
  auto* box = parent.create<ui::CheckBox>(name, depth, [&menu] { menu.snd("button_click"); });
  box->x = x;
  box->y = y;
  return box;
}

}  // namespace

OptionsScreen::OptionsScreen(Menu& menu) : Screen(menu) { build(); }

// Runs from the constructor and again from rebuild, each time storing fresh pointers in the widget
// fields. The widgets show no settings until enter has bound them.
void OptionsScreen::build() {
  Menu& menu = menu_;
  add_picture(*this, "panel", 1, "menu_options_panel", 210, kPanelY);
  add_text(*this, "title", 2, box_at(210, kPanelY + 16, 384, 32), kScreenTitle, rt::tr("Настройки"));
  add_text(*this, "language_label", 7, box_at(236, kLanguageY - 11, 145, 22), kScreenLabel, rt::tr("Язык"));
  language_ = create<ui::LanguageChoice>("language_choice", 17, menu.stage_ref(), kSliderLength + 14, 27);
  language_->x = kSliderLeft;
  // The row is 27 high, so half of that centres it on its line: 197 - 13.5 = 183.5.
  language_->y = kLanguageY - 13.5;
  add_sounds(menu, *language_, Sounds::ClickAndOver);
  language_->on_spoken = [this] { rebuild(); };
  add_text(*this, "music_label", 3, box_at(236, kMusicTrackY - 11, 145, 22), kScreenLabel, rt::tr("Музыка"));
  add_text(*this, "sound_label", 4, box_at(236, kSoundTrackY - 11, 145, 22), kScreenLabel, rt::tr("Звуки"));
  add_text(*this, "tutor_label", 5, box_at(236, 320, 270, 22), kScreenLabel, rt::tr("Показывать обучение"));
  add_text(*this, "full_screen_label", 6, box_at(236, 359, 270, 22), kScreenLabel, rt::tr("Полный экран"));
  music_ = add_slider(*this, "music_slider", 10, kMusicTrackY);
  sound_ = add_slider(*this, "sound_slider", 12, kSoundTrackY);
  tutor_ = add_check_box(menu, *this, "show_tutor_checkbox", 14, 511, 318);
  full_screen_ = add_check_box(menu, *this, "full_screen_checkbox", 15, 511, 357);
  add_button(menu, *this, "ok_btn", 16, box_at(377, 402, 50, 40), rt::tr("ОК"), Sounds::ClickAndOver,
             [&menu] { menu.show(MenuScreen::Main); });
}

void OptionsScreen::rebuild() {
  // The old children go first, because build uses the same names and depths again. The loop walks
  // a snapshot, since remove changes the child list.
  for (const rt::ClipPtr& c : children_snapshot()) c->remove();
  menu_.relabel();
  build();
  // The new sliders and check boxes are unbound after build, so enter has to come last to tie them
  // to the settings.
  enter();
}

void OptionsScreen::enter() {
  Menu& menu = menu_;
  // Needs the four pointers from the latest build. The callback ignores its argument and reapplies
  // the volume to the menu's music, doing nothing when the stage has no Root.
  ui::bind_settings(menu.stage_ref(), {music_, sound_, tutor_, full_screen_}, [&menu](int) {
    if (Root* root = Root::of(menu.stage_ref())) root->sound().apply_music_volume("Music_Menu");
  });

  on_enter_frame = [this] {
    if (menu_.take_escape()) menu_.show(MenuScreen::Main);
  };
}

}  // namespace orvik::movie
