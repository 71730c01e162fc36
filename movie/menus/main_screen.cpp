// Main screen: entry, the per-tick reading of the host's replies, and the way out.
#include "movie/menus/main_screen.h"

#include "movie/menus/text_split.h"
#include "runtime/translate.h"

namespace orvik::movie {

MainScreen::MainScreen(Menu& menu) : Screen(menu) {
  struct Entry {
    const char* name;
    double x, y;
    const char* caption;
    MenuScreen to;
  };
  static constexpr Entry kButtons[] = {{"game_btn", 275, 243, rt::tr_noop("Играть"), MenuScreen::GameSelect},
                                       {"options_btn", 275, 294, rt::tr_noop("Настройки"), MenuScreen::Options},
                                       {"hi_score_btn", 275, 347, rt::tr_noop("Рекорды"), MenuScreen::HighScores}};
  int depth = 1;
  for (const Entry& e : kButtons) {
    add_button(menu, *this, e.name, depth++, box_at(e.x, e.y, 250, 44), rt::tr(e.caption), Sounds::ClickAndOver,
               [&menu, to = e.to] { menu.show(to); });
  }
  add_button(menu, *this, "exit_btn", depth, box_at(276, 400, 250, 44), rt::tr("Выход"), Sounds::ClickAndOver,
             [&menu] { menu.send("Exit", ""); });
}

void MainScreen::enter() {
  // A game that has just ended shows its result first; the rest of the entry still runs, so the
  // requests below go out as on any entry.
  if (menu_.var("showscore").is_true_flag()) {
    menu_.set_var("showscore", false);
    menu_.show(MenuScreen::HighScores);
  }
  Menu& menu = menu_;
  ui::Button& change = menu.change_player_btn();
  add_sounds(menu, change, Sounds::Click);
  change.on_release = [&menu] { menu.show(MenuScreen::PlayerList); };

  if (menu.var("last_player") == rt::Value("undefined")) menu.set_var("last_player", rt::Value());
  if (menu.var("last_player").is_unset()) {
    change.visible = false;
  } else {
    menu.greet("  ");
  }
  menu.send("getLastPlayer", "");
  menu.send("getHighScore", "");
  menu.send("getPlayers", "");
  on_enter_frame = [this] { tick(); };
}

void MainScreen::tick() {
  Menu& menu = menu_;  // this screen may be gone after a switch below; the menu is not
  if (menu.take_escape()) menu.send("Exit", "");
  const rt::Value last = menu.var("last_player");
  if (!last.is_unset()) {
    if (last == rt::Value("undefined")) {
      menu.show(MenuScreen::NameEntry);
    } else {
      menu.change_player_btn().visible = true;
      menu.greet(" ");
    }
  }
  const rt::Value players = menu.var("players");
  if (!players.is_unset()) {
    std::vector<std::string> names = split_text(players.text(), ',');
    // The first piece is the stored current player; it is empty when nobody is stored, and an
    // empty name must not replace the host's "undefined" (it would greet nobody by name).
    if (!names.front().empty()) menu.set_var("last_player", names.front());
    names.erase(names.begin());
    menu.pls = std::move(names);
    menu.set_var("players", rt::Value());
  }
}

}  // namespace orvik::movie
