// The draw of the next bug: from the level's probability row when the table has one, else from
// the unlock levels of the special kinds; computed in double precision in the table's order, so
// the boundaries fall exactly where the shipped game puts them.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>


namespace orvik::game {

enum class BugKind { Plain, Strong, Rainbow, Universal, Destroyer };

struct NextBugOdds {
  // The row p0 strong, p1 rainbow, p2 universal, p3 destroyer; empty when the level has none.
  // Entries the table does not give read as NaN (and then admit no special bug).
  std::vector<double> row;
  bool has_row = false;
  // The mode's unlock levels; NaN when the table lacks them.
  double rainbow_lev = std::numeric_limits<double>::quiet_NaN();
  double universal_lev = std::numeric_limits<double>::quiet_NaN();
  double destroyer_lev = std::numeric_limits<double>::quiet_NaN();
};

struct NextBug {
  BugKind kind = BugKind::Plain;
  int frame = 1;
};

// `random(n)` gives 0..n-1 (the stage's generator in the game).
using RandomInt = std::function<int(int)>;
NextBug draw_next_bug(const RandomInt& random, const NextBugOdds& odds, int level);

// The announcement of a special next bug ("" for a plain one). The adventure writes the strong
// bug with a capital letter, the endless game does not.
std::string bonus_text(BugKind kind, bool adventure);

}  // namespace orvik::game
