// Board rules that need no clip: the pattern table, its read-outs, the colour shuffle and the
// bomb draw of a board fill, as plain functions over plain data.
#pragma once

#include <array>

#include "runtime/random.h"

namespace orvik::game {

inline constexpr int kBoardSize = 6;

// A 6x6 table indexed [a][b]; on the board [column][row].
using Grid = std::array<std::array<int, kBoardSize>, kBoardSize>;
using Pattern = Grid;

// The four patterns of colour indices 1..8; none holds three equal indices joined side by side.
extern const std::array<Pattern, 4> matrix;

// Read-outs 0..7: the pattern entry for cell (i, j), the pattern mirrored and turned.
inline constexpr int kReadouts = 8;
inline constexpr int kWholeBoardReadouts = 6;  // a whole board draws one of the first six
int read_out(const Pattern& m, int readout, int i, int j);

// `bswap`: entry 0 is always 0, entries 1..8 a permutation of the colours 1..8.
using ColourSwap = std::array<int, 9>;
inline constexpr int kShuffleSwaps = 160;
inline constexpr ColourSwap kIdentitySwap = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// 160 swaps of entries random(8) + 1 and random(8) + 1 (which may be the same entry).
ColourSwap shuffle_colours(rt::Random& random);

// The whole board a pattern, read-out and shuffle give, as frame numbers [i][j].
Grid board_frames(const Pattern& m, int readout, const ColourSwap& bswap);

// Extra bombs of one board for the draw x = random(100 K): 3 below 10, 2 below 40, 1 below 100.
int bombs_for_draw(int x);
// Draws x with the bomb factor K and returns the extra bombs.
int draw_extra_bombs(rt::Random& random, double k);

}  // namespace orvik::game
