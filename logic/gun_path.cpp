// The gun's path, aim, step, outline and slide.
#include "logic/gun_path.h"

#include "game/gun_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik::logic {
namespace {

constexpr double kFar = kCell * (kBoardSize - 1);  // 360: the centre of the last cell
constexpr int kSideFrames = 5 * (kBoardSize - 1);   // 45 steps along a side
constexpr int kCornerFrames = 10;                   // 9 frames between the sides, 10 steps
constexpr double kStep = kCell / 5;                 // 8 px a frame along a side

// A corner: a quarter circle round the corner cell's centre (cx, cy), from angle a0 on.
GunPose corner(double cx, double cy, double a0_deg, double rot0, int step) {
  const double t = static_cast<double>(step) / kCornerFrames;
  const double a = (a0_deg + 90 * t) * std::numbers::pi / 180;
  return {cx + kGunStandOff * std::cos(a), cy + kGunStandOff * std::sin(a), rot0 + 90 * t};
}

}  // namespace

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int aim_frame(Line line) {
  switch (line.side) {
    case Side::Top: return 1 + 5 * line.index;
    case Side::Right: return 56 + 5 * line.index;
    case Side::Bottom: return 156 - 5 * line.index;
    case Side::Left: return 211 - 5 * line.index;
  }
  return 1;
}

Aim aim_at(double mx, double my) {
  const double ax = mx - kBoardCentre, ay = my - kBoardCentre;
  Aim a;
  if (std::fabs(ax) > std::fabs(ay)) {
    a.yy = std::clamp(nearest(my / kCell), 0, kBoardSize - 1);
    a.line = {ax < 0 ? Side::Left : Side::Right, a.yy};
    a.xx = ax < 0 ? 0 : kBoardSize - 1;
  } else {
    a.xx = std::clamp(nearest(mx / kCell), 0, kBoardSize - 1);
    a.line = {ay < 0 ? Side::Top : Side::Bottom, a.xx};
    a.yy = ay < 0 ? 0 : kBoardSize - 1;
  }
  a.dframe = aim_frame(a.line);
  return a;
}

GunStep step_gun(int p, int dframe) {
  // The board game's gun rule, on this gun's shorter loop.
  const game::GunStep s = game::step_round_loop(p, dframe, kGunFrames);
  return {s.frame, s.arrived};
}

static GunPose pose_on_path(int frame) {
  // Steps 0..219 round the loop; frame 221 is frame 1 again. The bug's art looks up, so it turns
  // 180 degrees above the board, -90 on its right, 0 below and 90 on its left.
  const int s = ((frame - 1) % (kGunFrames - 1) + (kGunFrames - 1)) % (kGunFrames - 1);
  constexpr int kRight = kSideFrames + kCornerFrames, kBottom = 2 * kRight, kLeft = 3 * kRight;
  if (s <= kSideFrames) return {kStep * s, -kGunStandOff, 180};
  if (s < kRight) return corner(kFar, 0, -90, 180, s - kSideFrames);
  if (s <= kRight + kSideFrames) return {kFar + kGunStandOff, kStep * (s - kRight), 270};
  if (s < kBottom) return corner(kFar, kFar, 0, 270, s - kRight - kSideFrames);
  if (s <= kBottom + kSideFrames) return {kFar - kStep * (s - kBottom), kFar + kGunStandOff, 360};
  if (s < kLeft) return corner(0, kFar, 90, 0, s - kBottom - kSideFrames);
  if (s <= kLeft + kSideFrames) return {-kGunStandOff, kFar - kStep * (s - kLeft), 90};
  return corner(0, 0, 180, 90, s - kLeft - kSideFrames);
}

GunPose gun_pose(int frame) {
  GunPose p = pose_on_path(frame);
  p.rotation = std::fmod(p.rotation, 360.0);
  return p;
}

rt::Rect outline_at(double hx, double hy) {
  constexpr double kOffset = 0.5, kSpan = kCell * kBoardSize;
  if (std::fabs(hx - kBoardCentre) > std::fabs(hy - kBoardCentre)) {
    const int r = std::clamp(nearest(hy / kCell), 0, kBoardSize - 1);
    const double y0 = kCell * r - kCell / 2 + kOffset;
    return {-kCell / 2 + kOffset, y0, -kCell / 2 + kOffset + kSpan, y0 + kCell};
  }
  const int c = std::clamp(nearest(hx / kCell), 0, kBoardSize - 1);
  const double x0 = kCell * c - kCell / 2 + kOffset;
  return {x0, -kCell / 2 + kOffset, x0 + kCell, -kCell / 2 + kOffset + kSpan};
}

double slide_start(Side s) {
  return s == Side::Left || s == Side::Top ? -1.5 * kCell : kFar + 1.5 * kCell;
}

double slide_end(Side s) { return s == Side::Left || s == Side::Top ? 0 : kFar; }

bool train_moves(Side s, double at) {
  switch (s) {
    case Side::Left:
    case Side::Top: return at > -kCell;
    case Side::Right:
    case Side::Bottom: return at < kFar + kCell;
  }
  return false;
}

int push_sign(Side s) { return s == Side::Left || s == Side::Top ? 1 : -1; }

rt::Point knock_drift(Side s) {
  switch (s) {
    case Side::Left: return {20, 0};
    case Side::Right: return {-20, 0};
    case Side::Top: return {0, 20};
    case Side::Bottom: return {0, -20};
  }
  return {};
}

}  // namespace orvik::logic
