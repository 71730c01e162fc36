// The road across the adventure map (drawn by tools/art/map_art.py, laid out in map_layout.h),
// measured along its length, and the marker's walk from one stop to the next as a map opens.
#pragma once

#include <vector>

#include "runtime/geometry.h"

namespace orvik::game {

class MapRoad {
 public:
  // The one road of the map.
  static const MapRoad& get();

  double length() const { return arcs_.back(); }
  // The point this far along the road from the camp (clamped to the road).
  rt::Point point_at(double arc) const;
  int stops() const;
  // Stop k in path order: 0 is 1-1, the last is 11-1 at the pyramid's door.
  double stop_arc(int k) const;
  rt::Point stop(int k) const { return point_at(stop_arc(k)); }
  // The road between two places along it, as a polyline (both ends included).
  std::vector<rt::Point> between(double from, double to) const;

 private:
  MapRoad();
  std::vector<double> arcs_;  // length of the road up to each of its points
};

// The walk: the marker waits a moment at the stop it left, so the eye finds it, then walks the
// road to its new stop, easing in and out. It never holds anything up: the map's button and
// everything else work from the first tick.
inline constexpr int kTravelDelay = 6;
inline constexpr int kTravelTicks = 24;
// Where along the road the marker stands `tick` ticks after the map opened.
double travel_arc(double from, double to, int tick);
inline bool travel_done(int tick) { return tick >= kTravelDelay + kTravelTicks; }

}  // namespace orvik::game
