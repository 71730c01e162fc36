// Game start: the saved game's queries, the continue button's activation and the new game.
#include "movie/menus/game_start.h"

#include "runtime/translate.h"
#include "ui/panel.h"

namespace orvik::movie {
namespace {

int game_type_of(const Menu& menu) { return static_cast<int>(menu.var("game_type").number()); }

// The host answers "" for a value it does not have, and a request it ignored leaves the variable
// unset: neither is a saved game.
bool differs_from(const rt::Value& v, double fresh) {
  return !v.is_unset() && !(v.is_text() && v.text().empty()) && v.number() != fresh;
}

}  // namespace

bool has_saved_game(int game_type, const rt::Value& last_score, const rt::Value& last_lev) {
  return (game_type == 0 && differs_from(last_score, 0)) || (game_type == 2 && differs_from(last_lev, 1));
}

GameStart::GameStart(Menu& menu) : Screen(menu) {
  add_backdrop(*this, 0);
  auto* panel = ui::make_panel(*this, "panel", 1, 244, 200, 312, 232);
  panel->set_texts(rt::tr("Начать игру"), "");
  add_button(menu, *this, "new_game_btn", 2, box_at(318, 320, 164, 44), rt::tr("Новая игра"), Sounds::ClickAndOver,
             [this] { new_game(); });
  add_button(menu, *this, "cancel_btn", 3, box_at(318, 373, 164, 44), rt::tr("Отмена"), Sounds::ClickAndOver,
             [&menu] { menu.show(MenuScreen::GameSelect); });

  // Frame 1 shows the button greyed out; frame 2 holds the live one.
  continue_mc_ = create<rt::Clip>("continue_mc", 4, 2);
  continue_mc_->x = 274;
  continue_mc_->y = 269;
  continue_mc_->place(1, 1, "continue_off", 1, [] {
    auto b = std::make_shared<ui::Button>(252, 44, rt::tr("Продолжить"));
    b->set_active(false);
    return b;
  });
  continue_mc_->place(2, 2, "continue_game_btn", 1,
                      [] { return std::make_shared<ui::Button>(252, 44, rt::tr("Продолжить")); });
}

void GameStart::enter() {
  const std::string player = menu_.var("last_player").text();
  for (const char* query : {"getLevel", "getGameScore", "getPLScores", "getTime"}) menu_.send(query, player);
  menu_.set_var("last_bombs", "0");
  menu_.set_var("last_cages", "0");
  menu_.send("getBombs", player);
  menu_.send("getCages", player);
  on_enter_frame = [this] { tick(); };
}

void GameStart::tick() {
  if (menu_.take_escape()) {
    menu_.show(MenuScreen::GameSelect);
    return;
  }
  // Once live, the button stays live for the rest of the visit.
  if (continue_mc_->current_frame() == 1 &&
      has_saved_game(game_type_of(menu_), menu_.var("last_score"), menu_.var("last_lev"))) {
    activate_continue();
  }
}

void GameStart::activate_continue() {
  continue_mc_->goto_and_stop(2);
  rt::Clip* btn = continue_mc_->child_ptr("continue_game_btn");
  if (!btn) return;
  Menu& menu = menu_;
  add_sounds(menu, *btn, Sounds::ClickAndOver);
  const int type = game_type_of(menu);
  btn->on_release = [&menu, type] { menu.jump_root(type == 2 ? "logic_game" : "adventure_game"); };
}

void GameStart::new_game() {
  menu_.set_var("last_score", 0);
  menu_.set_var("last_time", 96);
  menu_.set_var("last_lev", 1);
  menu_.set_var("last_bombs", "0");
  menu_.set_var("last_cages", "0");
  const int type = game_type_of(menu_);
  menu_.jump_root(type == 1 ? "endless_game" : type == 2 ? "logic_game" : "adventure_game");
}

}  // namespace orvik::movie
