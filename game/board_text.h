// Boards as compact text, for test fixtures, snapshots and debugging: six rows of six cells,
// top row first; a cell is "." (empty) or a frame number, with "c" for a bug in a locked web
// ("3 3 9 23c . 1 ..."). Frames 21..28 are laid as bombs.
#pragma once

#include <string>
#include <string_view>

#include "game/game_clip.h"

namespace orvik::game {

// Replaces the board with the bugs the text describes (the old ones are removed). Throws
// std::invalid_argument when the text is not 36 cells of known frames.
void set_board(GameClip& game, std::string_view text);
// The board as text in the same form, one line per row.
std::string board_text(const GameClip& game);

}  // namespace orvik::game
