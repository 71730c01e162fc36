// Damage: merging changed rectangles.
#include "render/damage.h"

#include <algorithm>
#include <limits>

namespace orvik::render {
namespace {

// Joining two rectangles costs the pixels of their union that neither covers; below this a
// join is cheaper than a rectangle more (a clip, a walk of the draw list, an upload).
constexpr long long kFreePixels = 64 * 64;
// Beyond this many, the rectangles are simply joined into their bounding box.
constexpr size_t kManyRects = 400;

long long waste(const PixelRect& a, const PixelRect& b) {
  return united(a, b).area() - a.area() - b.area() + intersected(a, b).area();
}

// The parts of `b` that `a` does not cover (up to four, none overlapping `a` or each other).
void add_outside(const PixelRect& b, const PixelRect& a, std::vector<PixelRect>& out) {
  const PixelRect i = intersected(a, b);
  if (b.y0 < i.y0) out.push_back({b.x0, b.y0, b.x1, i.y0});
  if (i.y1 < b.y1) out.push_back({b.x0, i.y1, b.x1, b.y1});
  if (b.x0 < i.x0) out.push_back({b.x0, i.y0, i.x0, i.y1});
  if (i.x1 < b.x1) out.push_back({i.x1, i.y0, b.x1, i.y1});
}

}  // namespace

PixelRect united(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect intersected(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.empty() ? PixelRect{} : r;
}

std::vector<PixelRect> merge_damage(std::vector<PixelRect> rects, const PixelRect& bounds, size_t max_rects,
                                    bool cut_overlaps) {
  std::vector<PixelRect> out;
  out.reserve(rects.size());
  for (const auto& r : rects) {
    const PixelRect c = intersected(r, bounds);
    if (!c.empty()) out.push_back(c);
  }
  if (out.size() > kManyRects) {
    PixelRect all;
    for (const auto& r : out) all = united(all, r);
    return {all};
  }
  // Near rectangles are joined when that wastes little, and overlapping ones unless they are to
  // be cut apart, until none is left to join so.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < out.size(); ++i) {
      for (size_t j = i + 1; j < out.size();) {
        if ((!cut_overlaps && overlaps(out[i], out[j])) || waste(out[i], out[j]) <= kFreePixels ||
            contains(out[i], out[j])) {
          out[i] = united(out[i], out[j]);
          out[j] = out.back();
          out.pop_back();
          joined = true;
          j = i + 1;  // the grown rectangle may now reach ones already passed
        } else {
          ++j;
        }
      }
    }
  }
  // Overlaps that would waste more to join (an L of damage, say) are cut apart: each rectangle
  // keeps what no earlier one covers. Earlier ones never change, so this ends.
  for (size_t i = 0; i < out.size() && out.size() <= kManyRects; ++i) {
    for (size_t j = i + 1; j < out.size();) {
      if (!overlaps(out[i], out[j])) {
        ++j;
        continue;
      }
      const PixelRect cut = out[j];
      out.erase(out.begin() + static_cast<long>(j));
      add_outside(cut, out[i], out);
    }
  }
  if (out.size() > kManyRects) {
    PixelRect all;
    for (const auto& r : out) all = united(all, r);
    return {all};
  }
  // Then the cheapest joins until few enough are left (a join may make new overlaps: absorb them).
  while (out.size() > std::max<size_t>(max_rects, 1)) {
    size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < out.size(); ++i) {
      for (size_t j = i + 1; j < out.size(); ++j) {
        const long long w = waste(out[i], out[j]);
        if (w < best) best = w, bi = i, bj = j;
      }
    }
    out[bi] = united(out[bi], out[bj]);
    out.erase(out.begin() + static_cast<long>(bj));
    for (size_t j = 0; j < out.size();) {
      if (j != bi && overlaps(out[bi], out[j])) {
        out[bi] = united(out[bi], out[j]);
        out.erase(out.begin() + static_cast<long>(j));
        if (j < bi) --bi;
        j = 0;
      } else {
        ++j;
      }
    }
  }
  return out;
}

}  // namespace orvik::render
