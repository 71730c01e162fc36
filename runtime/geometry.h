// Points, rectangles and 2-D affine matrices in stage units (y down, rotation in degrees clockwise).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik::rt {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  bool empty() const { return x1 < x0 || y1 < y0; }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  static Rect none() { return {0, 0, -1, -1}; }
};

// x' = a*x + c*y + tx;  y' = b*x + d*y + ty  (the same layout as cairo_matrix_t).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale first, then rotate, then move: how a clip's properties place it in its parent.
  static Matrix from_properties(double x, double y, double xscale_pct, double yscale_pct, double rotation_deg) {
    const double r = rotation_deg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    const double sx = xscale_pct / 100.0, sy = yscale_pct / 100.0;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  // this ∘ o : apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(determinant()) > 1e-12; }
  Matrix inverted() const {
    const double det = determinant();
    if (std::fabs(det) <= 1e-12) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The larger of the two axis scales: how many device pixels one unit covers at most.
  double max_scale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
  Rect map_rect(const Rect& r) const {
    if (r.empty()) return r;
    const Point p[4] = {apply({r.x0, r.y0}), apply({r.x1, r.y0}), apply({r.x0, r.y1}), apply({r.x1, r.y1})};
    Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
      out.x0 = std::min(out.x0, q.x);
      out.y0 = std::min(out.y0, q.y);
      out.x1 = std::max(out.x1, q.x);
      out.y1 = std::max(out.y1, q.y);
    }
    return out;
  }
};

}  // namespace orvik::rt
