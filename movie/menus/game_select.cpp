// Game selection: the mode buttons and Escape.
#include "movie/menus/game_select.h"
#include "runtime/translate.h"

#include <string>

namespace orvik::movie {

// Offers the three game modes and a way back to the main screen. Each mode button passes its
// number to choose(), which records it and moves on, while enter() installs a per-frame check that
// treats Escape like the back button.
GameSelect::GameSelect(Menu& menu) : Screen(menu) {
  add_button(menu, *this, "adventure_game_btn", 1, box_at(275, 244, 250, 44), rt::tr("Приключение"),
             Sounds::ClickAndOver, [this] { choose(0); });
  add_button(menu, *this, "speed_game_btn", 2, box_at(275, 296, 250, 44), rt::tr("На скорость"), Sounds::ClickAndOver,
             [this] { choose(1); });
  add_button(menu, *this, "logic_game_btn", 3, box_at(275, 348, 250, 44), rt::tr("Логика"), Sounds::ClickAndOver,
             [this] { choose(2); });
  add_button(menu, *this, "back_btn", 4, box_at(275, 400, 250, 44), rt::tr("Назад"), Sounds::ClickAndOver,
             [&menu] { menu.show(MenuScreen::Main); });
}

void GameSelect::enter() {
  on_enter_frame = [this] {
    if (menu_.take_escape()) menu_.show(MenuScreen::Main);
  };
}

void GameSelect::choose(int game_type) {
  // Set before leaving, because the game start screen reads game_type to decide what can be
  // continued and which game to launch: 0 adventure, 1 speed, 2 logic.
  menu_.set_var("game_type", game_type);
  menu_.send("setGameType", std::to_string(game_type));
  // The endless game has nothing to continue, so it starts at once.
  if (game_type == 1) {
    menu_.jump_root("endless_game");
  } else {
    menu_.show(MenuScreen::GameStart);
  }
}

}  // namespace orvik::movie
