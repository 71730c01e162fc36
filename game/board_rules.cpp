// Pattern read-outs, the colour shuffle and the bomb draw.
#include "game/board_rules.h"

#include <cmath>
#include <utility>

namespace orvik::game {

// Turns a table of colour indices into board frames: read_out picks a cell's entry under one of
// eight mirrorings and turnings, and the shuffled swap table maps it to a frame number. The
// functions keep no state; chance enters through the generator passed in. Extra bombs are drawn
// apart from the pattern.
const std::array<Pattern, 4> matrix = {{
    {{{5, 8, 3, 3, 1, 7}, {2, 3, 8, 2, 2, 8}, {5, 8, 2, 5, 6, 4}, {4, 6, 7, 3, 3, 6}, {5, 4, 8, 6, 5, 7}, {1, 8, 7, 6, 2, 3}}},
    {{{2, 8, 6, 6, 4, 7}, {3, 5, 8, 5, 1, 4}, {4, 1, 6, 8, 2, 6}, {6, 7, 2, 4, 3, 7}, {7, 4, 7, 3, 4, 2}, {2, 2, 4, 1, 5, 4}}},
    {{{5, 6, 4, 3, 6, 7}, {6, 8, 1, 5, 2, 6}, {4, 6, 6, 5, 6, 1}, {6, 5, 8, 2, 5, 3}, {4, 3, 3, 1, 2, 5}, {4, 8, 6, 8, 1, 2}}},
    {{{8, 5, 1, 2, 6, 8}, {5, 2, 5, 7, 4, 3}, {5, 7, 5, 3, 5, 6}, {3, 2, 4, 5, 4, 1}, {2, 7, 8, 6, 4, 1}, {1, 8, 6, 7, 1, 2}}},
}};

// Read-outs 4 to 7 also exchange the indices: read-out 5 takes cell (1, 2) from m[3][1].
int read_out(const Pattern& m, int readout, int i, int j) {
  const int n = kBoardSize - 1;
  switch (readout) {
    case 0: return m[i][j];
    case 1: return m[n - i][j];
    case 2: return m[i][n - j];
    case 3: return m[n - i][n - j];
    case 4: return m[j][i];
    case 5: return m[n - j][i];
    case 6: return m[j][n - i];
    case 7: return m[n - j][n - i];
    default: return m[i][j];
  }
}

ColourSwap shuffle_colours(rt::Random& random) {
  ColourSwap bswap = kIdentitySwap;
  for (int k = 0; k < kShuffleSwaps; ++k) {
    // Adding 1 keeps entry 0 out of the swaps.
    const int a = random(8) + 1;
    const int b = random(8) + 1;
    std::swap(bswap[a], bswap[b]);
  }
  return bswap;
}

Grid board_frames(const Pattern& m, int readout, const ColourSwap& bswap) {
  Grid g{};
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) g[i][j] = bswap[read_out(m, readout, i, j)];
  }
  return g;
}

int bombs_for_draw(int x) {
  if (x < 10) return 3;
  if (x < 40) return 2;
  if (x < 100) return 1;
  return 0;
}

int draw_extra_bombs(rt::Random& random, double k) {
  // K = 0.5 draws below 50, so at least one bomb comes; K = 2 draws below 200, and half the draws
  // give none.
  const double n = std::floor(100 * k);
  return bombs_for_draw(random(n > 0 && n < 1e9 ? static_cast<int>(n) : 0));
}

}  // namespace orvik::game
