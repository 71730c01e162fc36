// Menu: the permanent elements and one screen clip per frame.
#include "movie/menus/menu.h"

#include "movie/menus/game_select.h"
#include "movie/menus/game_start.h"
#include "movie/menus/high_scores.h"
#include "movie/menus/main_screen.h"
#include "movie/menus/name_entry.h"
#include "movie/menus/options_screen.h"
#include "movie/menus/player_list.h"
#include "movie/root/root.h"

namespace orvik::movie {
namespace {

template <class T>
rt::Clip::Factory screen_of(Menu& menu) {
  return [&menu] { return std::make_shared<T>(menu); };
}

}  // namespace

Menu::Menu(rt::Stage& stage) : rt::Clip(7), stage_(stage) {
  auto* picture = create<rt::Clip>("picture", 0);
  picture->symbol = "menu_picture";
  auto* title = picture->create<rt::TextField>(
      "title", 1, 800, 90,
      rt::TextStyle{.size = 66, .bold = true, .color = 0xFFD86A, .align = rt::Align::Center, .font = "DejaVu Serif",
                    .outline = 2.5, .outline_color = 0x3A1A06});
  title->y = 42;
  title->set_text("ОРВИК");
  // The high-score panel reaches up into the title; half a title peeking out looks broken.
  for (int frame = 1; frame <= 7; ++frame) {
    on_frame(frame, [title, frame] { title->visible = frame != static_cast<int>(MenuScreen::HighScores); });
  }

  welcome_ = create<rt::TextField>("welcome_text", 20, 369, 29,
                                   rt::TextStyle{.size = 20, .color = 0xFFE9A8, .outline = 1.5,
                                                 .outline_color = 0x2A1A08, .ellipsize = true});
  welcome_->x = 74;
  welcome_->y = 526;
  change_player_ = ui::make_button(*this, "change_player_btn", 21, 503, 519, 290, 36, "ЕСЛИ ЭТО НЕ ВЫ, КЛИКНИТЕ ЗДЕСЬ");
  change_player_->caption().style.size = 12;
  change_player_->caption().y = (36 - 12 * 1.3) / 2 - 2;

  place(1, 1, "main_screen", kScreenDepth, screen_of<MainScreen>(*this));
  place(2, 2, "game_select", kScreenDepth, screen_of<GameSelect>(*this));
  place(3, 3, "player_list", kScreenDepth, screen_of<PlayerList>(*this));
  place(4, 4, "name_entry", kScreenDepth, screen_of<NameEntry>(*this));
  place(5, 5, "game_start", kScreenDepth, screen_of<GameStart>(*this));
  place(6, 6, "options", kScreenDepth, screen_of<OptionsScreen>(*this));
  place(7, 7, "hiscore_menu", kScreenDepth, screen_of<HighScores>(*this));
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
