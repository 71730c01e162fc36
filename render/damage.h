// Damage: the rectangles of a frame that changed, merged into a few that are cheap to redraw,
// upload and present.
#pragma once

#include <vector>

#include "render/renderer.h"

namespace orvik::render {

// Clips the rectangles to `bounds` and merges them into disjoint ones: near ones when joining
// them wastes little, overlapping ones joined too (or, with `cut_overlaps`, joined only when that
// wastes little and otherwise cut apart, so that an L of damage stays two thin rectangles), and
// the closest pairs until at most `max_rects` are left. Joining alone only ever grows a
// rectangle; cutting makes pieces that may not keep an alignment the input had.
std::vector<PixelRect> merge_damage(std::vector<PixelRect> rects, const PixelRect& bounds, size_t max_rects = 12,
                                    bool cut_overlaps = false);

PixelRect united(const PixelRect& a, const PixelRect& b);
PixelRect intersected(const PixelRect& a, const PixelRect& b);
inline bool overlaps(const PixelRect& a, const PixelRect& b) { return !intersected(a, b).empty(); }
inline bool contains(const PixelRect& outer, const PixelRect& inner) {
  return !inner.empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

}  // namespace orvik::render
