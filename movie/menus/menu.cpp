// Menu: the permanent elements and one screen clip per frame.
#include "movie/menus/menu.h"

#include <algorithm>

#include "movie/menus/game_select.h"
#include "movie/menus/game_start.h"
#include "movie/menus/high_scores.h"
#include "movie/menus/main_screen.h"
#include "movie/menus/name_entry.h"
#include "movie/menus/options_screen.h"
#include "movie/menus/player_list.h"
#include "movie/root/root.h"
#include "runtime/translate.h"

namespace orvik::movie {
namespace {

// Each page is a screen of its own: the window fades from the last one.
template <class T>
rt::Clip::Factory screen_of(Menu& menu) {
  return [&menu] {
    if (rt::Stage* stage = menu.stage()) stage->cut();
    return std::make_shared<T>(menu);
  };
}

// The note a game leaves when it saves from its pause menu ("Игра сохранена"): shown on a gold
// plate for two seconds over whichever screen comes up, then gone. The variable is unset as soon
// as it is read, so the note shows once.
constexpr int kNoteTicks = 50, kNoteFadeTicks = 10;
constexpr double kNoteX = 400, kNoteY = 474;

class SavedNote : public rt::Clip {
 public:
  explicit SavedNote(rt::Stage& stage) : stage_(stage) {
    x = kNoteX;
    y = kNoteY;
    visible = false;
    auto* plate = create<rt::Clip>("plate", 1);
    plate->symbol = "callout_ribbon";
    plate->art_frame = 3;
    plate->xscale = 78;
    plate->yscale = 62;
    text_ = create<rt::TextField>("txt", 2, 300, 30,
                                  rt::TextStyle{.size = 20, .bold = true, .color = 0xFFF2C0, .align = rt::Align::Center,
                                                .outline = 2.2, .outline_color = 0x241004});
    text_->x = -150;
    text_->y = -15;
    on_enter_frame = [this] { tick(); };
  }

 private:
  void tick() {
    if (age_ == 0) {
      const rt::Value note = stage_.var(kSavedNoteVar);
      if (note.is_unset() || note.text().empty()) {
        on_enter_frame = nullptr;
        return;
      }
      stage_.set_var(kSavedNoteVar, rt::Value());
      text_->set_text(note.text());
      visible = true;
    }
    ++age_;
    const double t = std::min(1.0, age_ / 4.0);
    xscale = yscale = 70 + 30 * t;
    alpha = age_ <= kNoteTicks - kNoteFadeTicks ? 100 : 100.0 * (kNoteTicks - age_) / kNoteFadeTicks;
    if (age_ >= kNoteTicks) {
      visible = false;
      on_enter_frame = nullptr;
    }
  }
  rt::Stage& stage_;
  rt::TextField* text_;
  int age_ = 0;
};

}  // namespace

Menu::Menu(rt::Stage& stage) : rt::Clip(7), stage_(stage) {
  auto* picture = create<rt::Clip>("picture", 0);
  picture->symbol = "menu_picture";
  auto* title = title_ = picture->create<rt::TextField>(
      "title", 1, 800, 90,
      rt::TextStyle{.size = 66, .bold = true, .color = 0xFFD86A, .align = rt::Align::Center, .font = "DejaVu Serif",
                    .outline = 2.5, .outline_color = 0x3A1A06});
  title->y = 42;

  // The high-score panel reaches up into the title; half a title peeking out looks broken.
  for (int frame = 1; frame <= 7; ++frame) {
    on_frame(frame, [title, frame] { title->visible = frame != static_cast<int>(MenuScreen::HighScores); });
  }

  welcome_ = create<rt::TextField>("welcome_text", 20, 369, 29,
                                   rt::TextStyle{.size = 20, .color = 0xFFE9A8, .outline = 1.5,
                                                 .outline_color = 0x2A1A08, .ellipsize = true});
  welcome_->x = 74;
  welcome_->y = 526;
  change_player_ = ui::make_button(*this, "change_player_btn", 21, 503, 519, 290, 36, "");
  change_player_->caption().style.size = 12;
  change_player_->caption().y = (36 - 12 * 1.3) / 2 - 2;
  relabel();

  add_notices();

  place(1, 1, "main_screen", kScreenDepth, screen_of<MainScreen>(*this));
  place(2, 2, "game_select", kScreenDepth, screen_of<GameSelect>(*this));
  place(3, 3, "player_list", kScreenDepth, screen_of<PlayerList>(*this));
  place(4, 4, "name_entry", kScreenDepth, screen_of<NameEntry>(*this));
  place(5, 5, "game_start", kScreenDepth, screen_of<GameStart>(*this));
  place(6, 6, "options", kScreenDepth, screen_of<OptionsScreen>(*this));
  place(7, 7, "hiscore_menu", kScreenDepth, screen_of<HighScores>(*this));
  create<SavedNote>("saved_note", kScreenDepth + 10, stage);
}

// What the host says about the saves and the sound for the whole run, on the main screen and on
// the name entry a new player meets first: one line each, stacked up from the bottom band.
void Menu::add_notices() {
  auto* notices = create<rt::Clip>("notices", 22);
  const rt::TextStyle style{.size = 15, .color = 0xFFE9A8, .align = rt::Align::Center, .outline = 1.5,
                            .outline_color = 0x2A1A08};
  std::vector<rt::TextField*> lines;
  for (const char* variable : {"store_notice", "sound_notice"}) {
    auto* line = notices->create<rt::TextField>(variable, static_cast<int>(lines.size()) + 1, 760, 22, style);
    line->x = 20;
    line->bind([this, variable] {
      const rt::Value v = stage_.var(variable);
      return v.is_unset() ? std::string() : v.text();
    });
    lines.push_back(line);
  }
  notices->on_enter_frame = [this, notices, lines] {
    const auto screen = this->screen();
    notices->visible = screen == MenuScreen::Main || screen == MenuScreen::NameEntry;
    double top = kNoticeBottom;
    for (rt::TextField* line : lines) {
      line->visible = !line->text().empty();
      if (!line->visible) continue;
      top -= kNoticeLineHeight;
      line->y = top;
    }
  };
}

void Menu::relabel() {
  title_->set_text(rt::tr("ОРВИК"));
  change_player_->set_caption(rt::tr("ЕСЛИ ЭТО НЕ ВЫ, КЛИКНИТЕ ЗДЕСЬ"));
  if (!welcome_->text().empty()) greet(" ");
}

void Menu::greet(const std::string& separator) {
  // The sentence has one blank after the comma; the entry's greeting has one more.
  welcome_->set_text(rt::tr("Добро пожаловать, {name}!", {{"name", separator.substr(1) + var("last_player").text()}}));
}

void Menu::snd(const std::string& name) {
  if (Root* root = Root::of(stage_)) root->snd(name);
}

bool Menu::take_escape() {
  if (!stage_.var("escape_downed").is_true_flag()) return false;
  stage_.set_var("escape_downed", false);
  return true;
}

}  // namespace orvik::movie
