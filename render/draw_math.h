// Small pieces of arithmetic the renderer's draw list and its drawing share: matrices, whole
// output pixels, and the hash that names what an entry draws.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "render/renderer.h"
#include "runtime/geometry.h"

namespace orvik::render::draw_math {

using rt::Matrix;

inline Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
inline Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

inline bool overlaps(const rt::Rect& a, const rt::Rect& b) {
  return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

inline bool near(double v, double to) { return std::fabs(v - to) < 1e-3; }

// True when the matrix is a whole quarter-turn (or none, or a mirror) at scale 1: each sprite
// pixel lands on exactly one device pixel.
inline bool maps_pixels_one_to_one(const Matrix& m) {
  auto unit = [](double v) { return near(std::fabs(v), 1); };
  auto zero = [](double v) { return near(v, 0); };
  return (unit(m.a) && unit(m.d) && zero(m.b) && zero(m.c)) || (zero(m.a) && zero(m.d) && unit(m.b) && unit(m.c));
}

// The quarter turns (clockwise) of a one-to-one matrix, or -1 for a mirror.
inline int quarter_turns(const Matrix& m) {
  if (near(m.a, 1) && near(m.d, 1)) return 0;
  if (near(m.b, 1) && near(m.c, -1)) return 1;
  if (near(m.a, -1) && near(m.d, -1)) return 2;
  if (near(m.b, -1) && near(m.c, 1)) return 3;
  return -1;
}

// How far past its outline art that is filtered or antialiased may touch, in output pixels.
constexpr double kFilterReach = 1.5;

// Output pixels a rectangle of output coordinates touches, with `margin` pixels round it.
inline PixelRect pixels_round(const rt::Rect& r, double margin) {
  if (r.empty()) return {};
  return {static_cast<int>(std::floor(r.x0 - margin)), static_cast<int>(std::floor(r.y0 - margin)),
          static_cast<int>(std::ceil(r.x1 + margin)), static_cast<int>(std::ceil(r.y1 + margin))};
}

struct Hash {
  uint64_t h = 1469598103934665603ull;
  // Eight bytes at a time, each word mixed in by a multiply and a fold (a hash of every entry's
  // place and look is made every tick: byte by byte it was a tenth of a changed frame).
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      mix(w);
    }
    if (n > 0) {
      uint64_t w = n;  // the tail's length too, so that "ab" and "ab\0" differ
      std::memcpy(reinterpret_cast<unsigned char*>(&w) + 1, p, n);
      mix(w);
    }
  }
  void mix(uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
  void add(const std::string& s) {
    add(s.size());
    add(s.data(), s.size());
  }
  void add(const Matrix& m) {
    add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty);
  }
};

}  // namespace orvik::render::draw_math
