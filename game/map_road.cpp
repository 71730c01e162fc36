// The map's road: lengths along the polyline, points on it, and the marker's walk.
#include "game/map_road.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/map_layout.h"

namespace orvik::game {

namespace ml = map_layout;

// Keeps arcs_ in step with kRoad: points (0,0), (3,4), (3,10) would give 0, 5, 11. The values
// never decrease, which the binary search in point_at needs.
MapRoad::MapRoad() {
  arcs_.reserve(std::size(ml::kRoad));
  arcs_.push_back(0);
  for (size_t i = 1; i < std::size(ml::kRoad); ++i) {
    const rt::Point a = ml::kRoad[i - 1], b = ml::kRoad[i];
    arcs_.push_back(arcs_.back() + std::hypot(b.x - a.x, b.y - a.y));
  }
}

const MapRoad& MapRoad::get() {
  static const MapRoad road;
  return road;
}

rt::Point MapRoad::point_at(double arc) const {
  arc = std::clamp(arc, 0.0, length());
  // Finds the first point strictly beyond arc. As arcs_[0] is 0, hi is at least 1 and lo stays
  // valid; at full length nothing lies beyond.
  const auto it = std::upper_bound(arcs_.begin(), arcs_.end(), arc);
  if (it == arcs_.end()) return ml::kRoad[arcs_.size() - 1];
  const size_t hi = static_cast<size_t>(it - arcs_.begin());
  const size_t lo = hi - 1;
  const double span = arcs_[hi] - arcs_[lo];
  const double u = span > 0 ? (arc - arcs_[lo]) / span : 0;
  const rt::Point a = ml::kRoad[lo], b = ml::kRoad[hi];
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

int MapRoad::stops() const { return ml::kStops; }

double MapRoad::stop_arc(int k) const { return ml::kStopArc[std::clamp(k, 0, ml::kStops - 1)]; }

std::vector<rt::Point> MapRoad::between(double from, double to) const {
  from = std::clamp(from, 0.0, length());
  // A reversed range collapses to from, giving the same point twice.
  to = std::clamp(to, from, length());
  std::vector<rt::Point> out{point_at(from)};
  for (size_t i = 0; i < arcs_.size(); ++i) {
    // Strict on both sides, so a road point exactly at an end is not repeated.
    if (arcs_[i] > from && arcs_[i] < to) out.push_back(ml::kRoad[i]);
  }
  out.push_back(point_at(to));
  return out;
}

double travel_arc(double from, double to, int tick) {
  // Tick 12 gives t = 0.25 and eased = 0.15625, so a walk from 100 to 200 stands at 115.625.
  const double t = std::clamp(static_cast<double>(tick - kTravelDelay) / kTravelTicks, 0.0, 1.0);
  const double eased = t * t * (3 - 2 * t);
  return from + (to - from) * eased;
}

}  // namespace orvik::game
