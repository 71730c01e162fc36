// The gun's path, aim and per-side geometry.
#include "game/gun_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/board_rules.h"

namespace orvik::game {
namespace {

constexpr double kPitch = 60;
constexpr double kFar = kPitch * (kBoardSize - 1);  // 300: the centre of the last cell
constexpr int kSideSteps = 50;                      // frames from the first to the sixth line
constexpr int kCornerSteps = 20;

// Rotation into -180..180, as the bug record keeps it.
double normal_rotation(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

// A point on the arc round a corner cell: `from` degrees towards `from + 90` as t goes 0..1.
// The bug faces the corner cell, so its rotation follows the arc's angle.
GunPose corner(double cx, double cy, double from, double t) {
  const double deg = from + 90 * t;
  const double rad = deg * std::numbers::pi / 180;
  return {cx + kGunStandOff * std::cos(rad), cy + kGunStandOff * std::sin(rad), normal_rotation(deg + 270)};
}

}  // namespace

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int aim_frame(EntryPoint e) {
  const int k = 10 * e.line;
  switch (e.side) {
    case Side::Top: return 1 + k;
    case Side::Right: return 71 + k;
    case Side::Bottom: return 191 - k;
    case Side::Left: return 261 - k;
  }
  return 1;
}

GunPose gun_pose(int frame) {
  const int s = ((frame - 1) % (kGunFrames - 1) + (kGunFrames - 1)) % (kGunFrames - 1);  // 0..279
  const double step = kPitch / 10;  // six pixels a frame along a side
  constexpr int kTop = 0, kRight = kTop + kSideSteps + kCornerSteps, kBottom = kRight + kSideSteps + kCornerSteps,
                kLeft = kBottom + kSideSteps + kCornerSteps;
  if (s <= kTop + kSideSteps) return {step * s, -kGunStandOff, 180};
  if (s < kRight) return corner(kFar, 0, -90, (s - kSideSteps) / double(kCornerSteps));
  if (s <= kRight + kSideSteps) return {kFar + kGunStandOff, step * (s - kRight), -90};
  if (s < kBottom) return corner(kFar, kFar, 0, (s - kRight - kSideSteps) / double(kCornerSteps));
  if (s <= kBottom + kSideSteps) return {kFar - step * (s - kBottom), kFar + kGunStandOff, 0};
  if (s < kLeft) return corner(0, kFar, 90, (s - kBottom - kSideSteps) / double(kCornerSteps));
  if (s <= kLeft + kSideSteps) return {-kGunStandOff, kFar - step * (s - kLeft), 90};
  return corner(0, 0, 180, (s - kLeft - kSideSteps) / double(kCornerSteps));
}

Aim aim_at(double mx, double my, double bx, double by) {
  const double x = mx - 150 - bx;
  const double y = my - 150 - by;
  Aim a;
  if (std::fabs(x) > std::fabs(y)) {
    const int row = std::clamp(nearest((my - by) / kPitch), 0, kBoardSize - 1);
    a.at = {x < 0 ? Side::Left : Side::Right, row};
    a.xx = x < 0 ? 0 : 7;
    a.yy = row;
  } else {
    const int column = std::clamp(nearest((mx - bx) / kPitch), 0, kBoardSize - 1);
    a.at = {y < 0 ? Side::Top : Side::Bottom, column};
    a.xx = column;
    a.yy = y < 0 ? 0 : 7;
  }
  a.dframe = aim_frame(a.at);
  return a;
}

GunStep step_gun(int current, int dframe) { return step_round_loop(current, dframe, kGunFrames); }

GunStep step_round_loop(int current, int dframe, int T) {
  int d = dframe - current;
  if (d > T / 2.0) d -= T;
  if (d < -T / 2.0) d += T;
  if (d > 0) return {(nearest(current + 0.4 * d) + T) % T + 1, false};
  if (d < 0) return {(nearest(current + 0.4 * d - 2) + T) % T + 1, false};
  return {current, true};
}

std::pair<int, int> line_cell(EntryPoint e, int index, int n) {
  const int far = n - 1;
  switch (e.side) {
    case Side::Left: return {index, e.line};
    case Side::Right: return {far - index, e.line};
    case Side::Top: return {e.line, index};
    case Side::Bottom: return {e.line, far - index};
  }
  return {index, e.line};
}

rt::Point shot_start(EntryPoint e, int n) {
  const double at = kPitch * e.line, far = kPitch * (n - 1);
  switch (e.side) {
    case Side::Left: return {-kGunStandOff, at};
    case Side::Right: return {far + kGunStandOff, at};
    case Side::Top: return {at, -kGunStandOff};
    case Side::Bottom: return {at, far + kGunStandOff};
  }
  return {};
}

double shot_landing(Side s, int power, int n) {
  return s == Side::Left || s == Side::Top ? kPitch * (power - 1) : kPitch * n - kPitch * power;
}

bool past_threshold(Side s, double at, int n) {
  // A cell beyond the entry cell's centre (the left side's threshold lies a little closer).
  switch (s) {
    case Side::Left: return at > -50;
    case Side::Right: return at < kPitch * n;
    case Side::Top: return at > -60;
    case Side::Bottom: return at < kPitch * n;
  }
  return false;
}

double rainbow_travel(int t) { return kGunStandOff + kPitch * (t - 1); }

int rainbow_cell(int t) { return nearest((rainbow_travel(t) - kGunStandOff) / kPitch); }

int push_sign(Side s) { return s == Side::Left || s == Side::Top ? 1 : -1; }

rt::Point leave_velocity(Side s) {
  const double v = 20.0 * push_sign(s);
  return is_row(s) ? rt::Point{v, 0} : rt::Point{0, v};
}

int hint_rotation(Side s) {
  switch (s) {
    case Side::Left: return -90;
    case Side::Right: return 90;
    case Side::Top: return 0;
    case Side::Bottom: return 180;
  }
  return 0;
}

const char* side_name(Side s) {
  switch (s) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::Top: return "top";
    case Side::Bottom: return "bottom";
  }
  return "";
}

}  // namespace orvik::game
