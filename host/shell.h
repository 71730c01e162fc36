// Shell: the game as a desktop program — the window, the main loop and the mapping of window
// events onto the movie and the host's flags.
#pragma once

#include <string>

#include "host/game_host.h"

namespace orvik::host {

struct ShellOptions {
  std::string store_path;  // empty: store.sqlite in the player's data folder
  bool fullscreen = true;
};

// Runs the game until Exit or window close. Returns the process exit status.
int run_shell(const ShellOptions& options, const GameHost::BuildMovie& build_movie);

}  // namespace orvik::host
