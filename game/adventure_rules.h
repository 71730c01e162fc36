// The adventure's rules that need no clip: the 64 sub-levels and their labels, the bar colour
// table, the time divisor of a sub-level and one tick of the time drain with its alert.
#pragma once

#include <string>

namespace orvik::game {

inline constexpr int kLastLevel = 64;
inline constexpr int kAdventureLevels = 10;
inline constexpr double kTickBase = 0.033;
inline constexpr double kStartTime = 96;
inline constexpr double kAlertTime = 19;

struct SubLevel {
  int lv = 1;
  int slv = 1;
  bool operator==(const SubLevel&) const = default;
};

// Sub-levels of level `lv` (4, 5, 6, then 7); the map's unreachable 11-1 counts as one; 0 past it.
int sublevels_in(int lv);
// The sub-level of the global number `level` (1..64), walking the map's markers in order.
SubLevel sublevel_of(int level);
// "lv-slv", as on the markers and the board screen.
std::string label_of(SubLevel s);
// The time bar's colour (1..7) of a sub-level; also the background when the table names none.
int bar_colour(SubLevel s);
// The points divisor of the time gain for a sub-level started from the map.
double next_lev_for(SubLevel s);
// The map's play-button music for a sub-level.
std::string level_music(SubLevel s);

// One tick of the drain. `alert` asks for the `time_alert` sound; `over` means the bar is empty.
struct DrainStep {
  double time = 0;
  double hb = 0;
  bool alert = false;
  bool over = false;
};
DrainStep drain_time(double time, double tick, double hb);

}  // namespace orvik::game
