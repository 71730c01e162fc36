// The adventure's tables and the drain's arithmetic.
#include "game/adventure_rules.h"

#include <algorithm>
#include <array>

namespace orvik::game {
namespace {

// Rows 1 to 4, then the row shared by levels 5 and on; columns are slv 1 to 10.
constexpr std::array<std::array<int, 10>, 5> kBarColours = {{{1, 2, 3, 1, 2, 3, 1, 2, 3, 1},
                                                             {4, 1, 2, 3, 4, 1, 2, 3, 4, 1},
                                                             {5, 1, 2, 3, 4, 5, 1, 2, 3, 4},
                                                             {6, 1, 2, 3, 4, 5, 6, 1, 2, 3},
                                                             {7, 1, 2, 3, 4, 5, 6, 7, 1, 2}}};

}  // namespace

int sublevels_in(int lv) {
  if (lv < 1) return 0;
  // Levels 1 to 3 hold 4, 5 and 6 sub-levels and levels 4 to 10 hold 7 each: 15 + 49 = 64, which
  // must stay equal to kLastLevel.
  if (lv <= 3) return lv + 3;
  if (lv <= kAdventureLevels) return 7;
  return lv == kAdventureLevels + 1 ? 1 : 0;
}

SubLevel sublevel_of(int level) {
  SubLevel s;
  // Clamping turns 0 or less into 1-1 and anything past 64 into 10-7, so 11-1 never comes out.
  // Level 5 takes four steps: 1-2, 1-3, 1-4, 2-1.
  for (int step = 1; step < std::clamp(level, 1, kLastLevel); ++step) {
    if (s.slv < sublevels_in(s.lv)) {
      ++s.slv;
    } else {
      ++s.lv;
      s.slv = 1;
    }
  }
  return s;
}

std::string label_of(SubLevel s) { return std::to_string(s.lv) + "-" + std::to_string(s.slv); }

int bar_colour(SubLevel s) {
  const int row = std::clamp(s.lv, 1, 5) - 1;
  const int col = std::clamp(s.slv, 1, 10) - 1;
  return kBarColours[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

double next_lev_for(SubLevel s) {
  // Equal sums share a divisor: 1-2 and 2-1 both give 500, 10-7 sums to 16 and gives 925.
  const int sum = s.lv + s.slv - 1;
  if (sum <= 1) return 400;
  if (sum == 2) return 500;
  return 600 + 25.0 * (sum - 3);
}

std::string level_music(SubLevel s) { return "Music_" + std::to_string(1 + (s.lv + s.slv - 1) % 3) + ".mo3"; }

DrainStep drain_time(double time, double tick, double hb) {
  DrainStep r;
  r.time = std::max(0.0, time - tick);
  r.hb = hb;
  if (r.time <= kAlertTime) {
    // Adding the tick back detects the crossing of kAlertTime, so the first alert sounds at once.
    if (r.time + tick > kAlertTime) {
      r.hb = 0;
      r.alert = true;
    }
    // Grows by about 0.02 a tick at 19 and 0.11 from 2 down, so alerts quicken; the floor of 2
    // also prevents division by zero.
    r.hb += 0.2 / std::max(2.0, r.time) + 0.01;
    if (r.hb >= 1) {
      r.hb = 0;
      r.alert = true;
    }
  }
  // Exact comparison works because std::max clamps to 0.0.
  r.over = r.time == 0;
  return r;
}

}  // namespace orvik::game
