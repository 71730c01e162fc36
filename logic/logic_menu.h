// LogicMenu: the logic mode's pause menu — the main page (resume, restart, options, help, exit),
// the options page and the help page — opened by the menu button, Escape or a focus loss.
#pragma once

#include "runtime/clip.h"

namespace orvik::logic {

class LogicClip;

// Its pages are its frames.
inline constexpr int kPageMain = 1, kPageOptions = 2, kPageHelp = 3;
// The menu's origin, in stage coordinates.
inline constexpr double kMenuStageX = 305, kMenuStageY = 164;

class LogicMenu : public rt::Clip {
 public:
  explicit LogicMenu(LogicClip& game);

  // Pauses the game and shows the main page, unless the menu is already open.
  void open();
  // Resumes the game and hides the menu.
  void close();

 private:
  void each_tick();
  void build_page(int page);
  void build_main(rt::Clip& page);
  void build_options(rt::Clip& page);
  void build_help(rt::Clip& page);

  LogicClip& game_;
};

}  // namespace orvik::logic
