// Keys as the game hears them, from the keyboard or from a gamepad standing in for it: every
// press and release goes to the movie as a key event; Escape is also a press for the host's
// Escape poll (the pause, the menus' step back), and Tab swaps the bugs as the right button does.
#pragma once

#include "host/game_host.h"
#include "runtime/input.h"

namespace orvik::host {

void key_input(GameHost& host, const rt::KeyEvent& key, bool down);

}  // namespace orvik::host
