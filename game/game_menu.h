// GameMenu: the pause menu of the adventure and endless games — resume, five help pages (with
// the bug lessons one click away), options and save — opened by the menu button, Escape or a
// focus loss, and hidden while the game plays.
#pragma once

#include <string>

#include "runtime/clip.h"

namespace orvik::game {

class GameClip;

// Its pages are its frames; 2 and 3 are never shown.
inline constexpr int kPageMenu = 1, kPageOptions = 4, kPageHelpFirst = 5, kPageHelpLast = 9;
inline constexpr int kMenuPages = 9;

// The lessons of the bug icons on the fourth help page, where they go, and the icons' places.
struct HelpLesson {
  const char* icon;
  const char* linkage;
  int bug_frame;  // the bug the icon shows
  double icon_x, icon_y, lesson_x, lesson_y;
};
extern const HelpLesson kHelpLessons[5];

class GameMenu : public rt::Clip {
 public:
  explicit GameMenu(GameClip& game);

  // "endless" in the endless game, empty in the adventure.
  std::string gametype;

  // Pauses the game, shows the menu page and sounds `show_menu` — unless already open.
  void open();
  // Gives the game back and hides the menu.
  void resume();
  // The adventure stores the running game and returns to the main menu; the endless game ends,
  // reports its score and returns to the records.
  void save();

  // Caged cells and bombs on the board, as a save counts them (a caged bomb counts in both).
  int count_cages() const;
  int count_bombs() const;

  GameClip& game() const { return game_; }
  void snd(const std::string& name) const;

 private:
  void each_tick();
  void build_page(int page);
  void build_menu_page(rt::Clip& page);
  // The menu page's line under its buttons: the sub-level (adventure) and the score.
  std::string status_text() const;
  void build_options_page(rt::Clip& page);

  GameClip& game_;
};

// The help pages' contents (help_pages.cpp): page 1..5 into `page`.
void build_help_page(GameMenu& menu, rt::Clip& page, int number);

}  // namespace orvik::game
