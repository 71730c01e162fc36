// The lesson board's gun loop, aim, outline and slide.
#include "lessons/lesson_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik::lessons {
namespace {

constexpr int kCornerSteps = 20;
constexpr double kStep = kCell / 10;  // six pixels a frame along an edge

int edge_steps(int n) { return 10 * (n - 1); }
double far_centre(int n) { return kCell * (n - 1); }

// Rotation into -180..180, as the gun's bug keeps it.
double normal_rotation(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

}  // namespace

int gun_frames(int n) { return 4 * (edge_steps(n) + kCornerSteps) + 1; }

int aim_frame(EntryPoint e, int n) {
  const int edge = edge_steps(n), leg = edge + kCornerSteps, k = 10 * e.line;
  switch (e.side) {
    case Side::Top: return 1 + k;
    case Side::Right: return 1 + leg + k;
    case Side::Bottom: return 1 + 2 * leg + edge - k;
    case Side::Left: return 1 + 3 * leg + edge - k;
  }
  return 1;
}

game::GunPose gun_pose(int frame, int n) {
  const int loop = gun_frames(n) - 1, edge = edge_steps(n), leg = edge + kCornerSteps;
  const int s = ((frame - 1) % loop + loop) % loop;
  const int side = s / leg, k = s % leg;  // 0 top, 1 right, 2 bottom, 3 left, clockwise
  const double far = far_centre(n);
  // Each edge runs from one corner cell towards the next; its outward direction is `out` degrees.
  const rt::Point from[4] = {{0, 0}, {far, 0}, {far, far}, {0, far}};
  const rt::Point along[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const double out = -90 + 90 * side;
  const double out_rad = out * std::numbers::pi / 180;
  if (k <= edge) {
    return {from[side].x + along[side].x * kStep * k + kGunStandOff * std::cos(out_rad),
            from[side].y + along[side].y * kStep * k + kGunStandOff * std::sin(out_rad), normal_rotation(out + 270)};
  }
  // Round the corner cell at the end of the edge.
  const rt::Point c = from[(side + 1) % 4];
  const double deg = out + 90.0 * (k - edge) / kCornerSteps;
  const double rad = deg * std::numbers::pi / 180;
  return {c.x + kGunStandOff * std::cos(rad), c.y + kGunStandOff * std::sin(rad), normal_rotation(deg + 270)};
}

Aim aim_at(rt::Point p, int n) {
  const double c = kCell * (n - 1) / 2;
  const double ax = p.x - c, ay = p.y - c;
  Aim a;
  if (std::fabs(ax) > std::fabs(ay)) {
    a.at = {ax < 0 ? Side::Left : Side::Right, std::clamp(game::nearest(p.y / kCell), 0, n - 1)};
  } else {
    a.at = {ay < 0 ? Side::Top : Side::Bottom, std::clamp(game::nearest(p.x / kCell), 0, n - 1)};
  }
  a.dframe = aim_frame(a.at, n);
  return a;
}

rt::Rect outline_rect(EntryPoint e, int n) {
  // The board game's outline with these sizes: offsets of one pixel, n cells of 60 px.
  const double k = kCell * e.line, span = kCell * n;
  if (game::is_row(e.side)) return {-29, k - 31, -29 + span, k + 29};
  return {k - 29, -31, k + 31, -31 + span};
}

void draw_outline(rt::Graphics& g, EntryPoint e, int n, uint32_t rgb) {
  const rt::Rect r = outline_rect(e, n);
  g.clear();
  g.line_style(1, rgb);
  g.move_to(r.x0, r.y0);
  g.line_to(r.x1, r.y0);
  g.line_to(r.x1, r.y1);
  g.line_to(r.x0, r.y1);
  g.line_to(r.x0, r.y0);
}

double entry_turn(Side s) {
  switch (s) {
    case Side::Left: return 0;
    case Side::Right: return 180;
    case Side::Top: return 90;
    case Side::Bottom: return -90;
  }
  return 0;
}

}  // namespace orvik::lessons
