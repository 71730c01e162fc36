// LogicMenu: its pages, its buttons and its watch on Escape and the focus.
#include "logic/logic_menu.h"

#include "logic/logic_clip.h"
#include "runtime/translate.h"
#include "ui/builders.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/settings.h"
#include "ui/slider.h"

namespace orvik::logic {
namespace {

// The pause menu is one clip with a frame for each page, and entering a frame throws away the old
// page and builds the new one. Opening pauses the game and closing resumes it, while restart and
// exit leave through the game clip without closing. A check on each tick, which also runs while
// the menu is hidden, turns Escape and loss of focus into opening, stepping back or closing.
const rt::TextStyle kLabel{.size = 16, .bold = true, .color = 0x4A2E0C};
const rt::TextStyle kHelp{.size = 17, .color = 0x3B2A14, .align = rt::Align::Center, .multiline = true};
const rt::TextStyle kTitle{.size = 20, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};

// The page buttons: a column at menu x 66, 260 by 35.
constexpr double kButtonX = 66, kButtonW = 260, kButtonH = 35;
// Indexed by add_button's row, so a row must lie between 0 and 4.
constexpr double kRowY[] = {15, 66, 119, 171, 225};
// The sliders' track starts at menu x 179 and is 135 px long.
constexpr double kTrackLeft = 179, kTrackLength = 135;

}  // namespace

// Starts hidden, with no page asked for here: open goes to the main page before it shows the menu.
LogicMenu::LogicMenu(LogicClip& game) : rt::Clip(3), game_(game) {
  x = kMenuStageX - kClipX;
  y = kMenuStageY - kClipY;
  visible = false;

  // While the menu shows, nothing of the game below it takes a click.
  auto* back = create<rt::Clip>("back", 1);
  // The 800 by 600 stage in the menu's own coordinates. The menu's origin stands at (kMenuStageX,
  // kMenuStageY), so the stage's top left corner lies at minus that.
  const rt::Rect stage{-kMenuStageX, -kMenuStageY, 800 - kMenuStageX, 600 - kMenuStageY};
  back->graphics().rect(stage, 0x000000, 30);
  back->hit_area = stage;
  // Empty on purpose: the backdrop has to take the click, not act on it.
  back->on_release = [] {};
  auto* panel = create<rt::Clip>("panel", 2);
  panel->symbol = "logic_menu_panel";

  for (int p : {kPageMain, kPageOptions, kPageHelp}) on_frame(p, [this, p] { build_page(p); });
  on_enter_frame = [this] { each_tick(); };
}

// Does nothing when already open, so a second call neither goes back to the main page nor repeats
// the sound.
void LogicMenu::open() {
  if (visible) return;
  game_.pausegame();
  goto_and_stop(kPageMain);
  visible = true;
  game_.snd("show_menu");
}

void LogicMenu::close() {
  game_.resumegame();
  visible = false;
}

// Reads two flags kept on the stage. Escape opens, steps back or closes; loss of focus can only
// open, and an open menu ignores it.
void LogicMenu::each_tick() {
  rt::Stage* s = stage();
  // While a lesson stands over the game, its own pause panel answers Escape and the focus.
  if (!s || game_.child_at(kTutorDepth)) return;
  const bool escape = s->var("escape_downed").is_true_flag();
  if (!escape && !s->var("deactivated").is_true_flag()) return;
  if (!visible) {
    open();
  } else if (escape) {
    // Escape steps back: from a page to the main page, from the main page back to the game.
    if (current_frame() == kPageMain) {
      close();
    } else {
      goto_and_stop(kPageMain);
    }
  }
  // Clearing both flags makes one key press count once. On the help page, the first Escape goes to
  // the main page and only a second one closes the menu; a flag left set would do both on
  // successive ticks.
  s->set_var("deactivated", false);
  s->set_var("escape_downed", false);
}

// The old page goes first because the new one takes the same name and depth. The panel's picture
// follows the page number, and an unknown page falls back to the main one.
void LogicMenu::build_page(int page) {
  if (rt::ClipRef old = child("page")) old->remove();
  auto* holder = create<rt::Clip>("page", 3);
  if (rt::Clip* panel = child_ptr("panel")) panel->art_frame = page;
  switch (page) {
    case kPageOptions: build_options(*holder); break;
    case kPageHelp: build_help(*holder); break;
    default: build_main(*holder); break;
  }
}

namespace {

// The row sets both place and depth: row 3 stands at y 171 on depth 13. Depths 10 to 14 stay clear
// of the texts and tracks below them and the sliders and check boxes from 20 up. The click sounds
// on the press, but the action waits for the release.
ui::Button* add_button(LogicClip& game, rt::Clip& page, const std::string& name, int row, const std::string& caption,
                       rt::Handler action) {
  auto* b = ui::make_button(page, name, 10 + row, kButtonX, kRowY[row], kButtonW, kButtonH, caption);
  b->on_press = [&game] { game.snd("button_click"); };
  b->on_roll_over = [&game] { game.snd("button_over"); };
  b->on_release = std::move(action);
  return b;
}

}  // namespace

// Restart and exit need no close: set-up drops the pause by itself, and exit sends the root to
// another state.
void LogicMenu::build_main(rt::Clip& page) {
  add_button(game_, page, "resume_btn", 0, rt::tr("ПРОДОЛЖИТЬ"), [this] { close(); });
  add_button(game_, page, "restart_btn", 1, rt::tr("ЗАНОВО"), [this] { game_.restart_level(); });
  add_button(game_, page, "options_btn", 2, rt::tr("НАСТРОЙКИ"), [this] { goto_and_stop(kPageOptions); });
  add_button(game_, page, "help_btn", 3, rt::tr("ПОМОЩЬ"), [this] { goto_and_stop(kPageHelp); });
  add_button(game_, page, "exit_btn", 4, rt::tr("ВЫХОД"), [this] { game_.exit_game(); });
}

void LogicMenu::build_options(rt::Clip& page) {
  rt::Stage& s = game_.stage_ref();
  ui::add_text(page, "title", 1, {46, -12, 346, 14}, kTitle, rt::tr("НАСТРОЙКИ"));
  ui::add_text(page, "music_label", 2, {46, 28, 176, 50}, kLabel, rt::tr("Музыка"));
  ui::add_text(page, "sound_label", 3, {46, 78, 176, 100}, kLabel, rt::tr("Звуки"));
  ui::add_text(page, "tutor_label", 4, {46, 128, 280, 150}, kLabel, rt::tr("Показывать обучение"));
  ui::add_text(page, "full_label", 5, {46, 173, 280, 195}, kLabel, rt::tr("Полный экран"));
  for (double track_y : {38.5, 88.5}) {
    // The track's height tells the two apart: 38.5 gives the music track on depth 6, 88.5 the
    // sound track on depth 7.
    auto* track = page.create<rt::Clip>(track_y < 50 ? "music_track" : "sound_track", 6 + (track_y < 50 ? 0 : 1));
    track->symbol = "menu_slider_track";
    track->x = kTrackLeft;
    track->y = track_y;
  }

  ui::SettingsWidgets widgets;
  widgets.music = page.create<ui::Slider>("music_slider", 20, kTrackLeft, kTrackLength);
  widgets.music->y = 30;
  widgets.sound = page.create<ui::Slider>("sound_slider", 21, kTrackLeft, kTrackLength);
  widgets.sound->y = 80;
  auto click = [this] { game_.snd("button_click"); };
  widgets.show_tutor = page.create<ui::CheckBox>("show_tutor_checkbox", 22, click);
  widgets.show_tutor->x = 299;
  widgets.show_tutor->y = 126;
  widgets.full_screen = page.create<ui::CheckBox>("full_screen_checkbox", 23, click);
  widgets.full_screen->x = 299;
  widgets.full_screen->y = 171;
  // The callback captures the stage and nothing of the menu or page. Although `s` is a local name,
  // it refers to the stage itself, so the capture stays valid after this method returns.
  ui::bind_settings(s, widgets, [&s](int percent) { ui::send_music_volume(s, percent); });
  // OK only changes the page. The widgets are already tied to the settings by the binding, so
  // there is nothing left to apply here.
  add_button(game_, page, "ok_btn", 4, rt::tr("OK"), [this] { goto_and_stop(kPageMain); });
}

void LogicMenu::build_help(rt::Clip& page) {
  ui::add_text(page, "title", 1, {46, -12, 346, 14}, kTitle, rt::tr("ПОМОЩЬ"));
  ui::add_text(page, "help_text", 2, {52, 24, 340, 150}, kHelp,
               rt::tr("Расположите жуков в соответствии с цветом подложки. Жуков можно сдвигать, но не сбивать."));
  // The lesson button makes no click of its own: the lesson starts with its own sounds.
  auto* lesson = add_button(game_, page, "tutor_btn", 3, rt::tr("ОБУЧЕНИЕ"), [this] { game_.show_tutor(); });
  // Takes away the click that add_button has just set, so it must come after that call.
  lesson->on_press = nullptr;
  lesson->on_roll_over = [this] { game_.snd("button_over"); };
  add_button(game_, page, "back_btn", 4, rt::tr("НАЗАД"), [this] { goto_and_stop(kPageMain); });
}

}  // namespace orvik::logic
