// A solver for the logic puzzles that plays through the real rules (shoot and rotate_queue), so
// a test can show that every level can be finished and how many shots it takes.
//
// The idea: every row with pattern tiles is written from one end with as few shots as reach its
// last pattern tile; rows do not disturb each other, so their shots can interleave. The queue
// only offers what its first six entries hold, so when no row can use any of them the solver
// parks the loaded bug in some row from the left and later pushes that row back from the right
// with the bug that came off, which leaves the board as it was and lets the queue move on.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "logic/puzzle.h"

namespace orvik::logic::testing {

struct Action {
  int rotations = 0;  // queue rotations before the shot
  Line line;
};

inline std::optional<std::vector<Action>> solve(Puzzle& p, int max_shots = 2000) {
  constexpr int kWindow = 6;
  struct RowPlan {
    Side side = Side::Left;
    std::vector<int> colours;  // in shooting order
    size_t done = 0;
    std::vector<std::pair<Side, int>> parked;  // shots to take back, last first
  };
  std::vector<RowPlan> rows(kBoardSize);
  for (int y = 0; y < kBoardSize; ++y) {
    int first = -1, last = -1, ones = 0;
    for (int x = 0; x < kBoardSize; ++x) {
      if (matrix(p.level, x, y) == 1) {
        if (first < 0) first = x;
        last = x;
        ++ones;
      }
    }
    if (first < 0) continue;
    // From the left the last shot lands in column 0; from the right in column 9.
    const int from_left = last + 1, from_right = kBoardSize - first;
    if (from_left <= from_right) {
      rows[y].side = Side::Left;
      for (int x = last; x >= 0; --x) rows[y].colours.push_back(matrix(p.level, x, y));
    } else {
      rows[y].side = Side::Right;
      for (int x = first; x < kBoardSize; ++x) rows[y].colours.push_back(matrix(p.level, x, y));
    }
  }

  std::vector<Action> actions;
  auto in_window = [&p](int colour) {
    const auto end = p.nextbugs.begin() + std::min<std::ptrdiff_t>(kWindow, std::ssize(p.nextbugs));
    const auto it = std::find(p.nextbugs.begin(), end, colour);
    return it == end ? -1 : static_cast<int>(it - p.nextbugs.begin());
  };
  auto fire = [&](int rotations, Line line) {
    for (int k = 0; k < rotations; ++k) rotate_queue(p.nextbugs);
    actions.push_back({rotations, line});
    return *shoot(p, line);
  };

  while (!solved(p.board, p.level)) {
    if (std::ssize(actions) >= max_shots) return std::nullopt;
    bool shot = false;
    // Take back a parked shot as soon as the bug it needs is at hand.
    for (int y = 0; y < kBoardSize && !shot; ++y) {
      if (rows[y].parked.empty()) continue;
      const auto [side, colour] = rows[y].parked.back();
      if (const int at = in_window(colour); at >= 0) {
        fire(at, {side, y});
        rows[y].parked.pop_back();
        shot = true;
      }
    }
    // Otherwise the next shot of the row with most left to do that the queue can serve.
    int best = -1, best_at = -1;
    for (int y = 0; y < kBoardSize && !shot; ++y) {
      RowPlan& r = rows[y];
      if (!r.parked.empty() || r.done >= r.colours.size()) continue;
      const int at = in_window(r.colours[r.done]);
      if (at < 0) continue;
      if (best < 0 || r.colours.size() - r.done > rows[best].colours.size() - rows[best].done) {
        best = y;
        best_at = at;
      }
    }
    if (!shot && best >= 0) {
      fire(best_at, {rows[best].side, best});
      ++rows[best].done;
      shot = true;
    }
    if (!shot) {
      // Park the loaded bug in the row with the fewest parked shots: a row with no pattern
      // first, else the one with most left to write (it waits longest for its next shot anyway).
      auto key = [&rows](int row) {
        const RowPlan& r = rows[row];
        const int left = r.colours.empty() ? kBoardSize * 10 : static_cast<int>(r.colours.size() - r.done);
        return std::pair{r.parked.size(), -left};
      };
      int y = 0;
      for (int k = 1; k < kBoardSize; ++k) {
        if (key(k) < key(y)) y = k;
      }
      const int off = fire(0, {Side::Left, y});
      rows[y].parked.push_back({Side::Right, off});
    }
  }
  return actions;
}

}  // namespace orvik::logic::testing
