// The match search over plain data: which bugs form groups of three or more of one colour
// (universal bugs joining every colour next to them), group sizes, bombs-to-be and the count.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/board_rules.h"

namespace orvik::game {

// A bug's marks for one check (the bug record's `c`, `c1`..`c8`, `r`, `_bomb`, `morph`).
struct MatchMarks {
  int c = 0;
  std::array<int, 9> c_colour{};  // c_colour[n] is the mark `c<n>`
  int r = 0;
  bool _bomb = false;
  int morph = 0;
};

struct MatchBoard {
  Grid frame{};  // frame numbers [i][j]; 0 = empty cell
  std::array<std::array<MatchMarks, kBoardSize>, kBoardSize> marks{};
  std::vector<std::pair<int, int>> chain;  // the group being collected, in joining order
  int chain_col = 0;

  // The colour digit of a cell; -1 off the board or for an empty cell.
  int digit(int x, int y) const;
};

// Adds cell (x, y) to the group of colour `num` (1..8) and from there its neighbours, in the
// order (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1).
void check_co(MatchBoard& m, int x, int y, int num);

// Clears the marks and collects every group from its first cell in scan order (column by
// column, top to bottom). Returns `ok`: the places in groups of three or more, a universal bug
// counted once for each such group.
int find_groups(MatchBoard& m);

}  // namespace orvik::game
