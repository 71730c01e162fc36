// Boards as compact text, for test fixtures, snapshots and debugging: n rows of n cells (six on
// the game's board), top row first; a cell is "." (empty) or a frame number, with "c" for a bug in a locked web
// ("3 3 9 23c . 1 ..."). Frames 21..28 are laid as bombs.
#pragma once

#include <string>
#include <string_view>

#include "game/game_clip.h"

namespace orvik::game {

// Replaces the board with the bugs the text describes (the old ones are removed). Throws
// std::invalid_argument when the text is not n·n cells of known frames.
void set_board(BugBoard& board, std::string_view text);
// The board as text in the same form, one line per row.
std::string board_text(const BugBoard& board);

}  // namespace orvik::game
