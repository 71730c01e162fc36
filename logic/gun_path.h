// The logic gun's geometry on plain numbers: its 221-frame path round the board, the line under
// the pointer, the step towards the aim, the aim outline and the shot's slide.
#pragma once

#include "logic/puzzle.h"
#include "runtime/geometry.h"

namespace orvik::logic {

inline constexpr double kCell = 40;              // cell pitch in the logic clip
inline constexpr double kBoardCentre = 180;      // the board's centre, both axes
inline constexpr int kGunFrames = 221;           // frame 221 stands where frame 1 stands
inline constexpr double kGunStandOff = 60;       // the loaded bug's distance outside the outer cells
inline constexpr int kSlideTicks = 5;

// Nearest integer, halves upward: floor(v + 0.5).
int nearest(double v);

// The gun frame facing a line: top 1 + 5x, right 56 + 5y, bottom 156 - 5x, left 211 - 5y.
int aim_frame(Line line);

// The line under the pointer (mx, my) in the clip's coordinates: the side the pointer is furthest
// out on from the board's centre, a tie going to the top or bottom.
struct Aim {
  Line line;
  int xx = 0, yy = 0;  // the cell faced: xx 0 or 9 for row shots, yy 0 or 9 for column shots
  int dframe = 1;
};
Aim aim_at(double mx, double my);

// One tick of the gun from frame p towards `dframe`, the short way round: about 40 % of the
// distance and at least a frame, never past it. Ready only when it already stood there.
struct GunStep {
  int frame = 1;
  bool ready = false;
};
GunStep step_gun(int p, int dframe);

// Where the loaded bug stands on a gun frame and how it is turned (its head towards the board).
struct GunPose {
  double x = 0, y = 0, rotation = 0;
};
GunPose gun_pose(int frame);

// The 1-px outline round the row or column under the pointer (hx, hy).
rt::Rect outline_at(double hx, double hy);

// The shot's slide along the line's axis: from 1.5 cells outside the entry end to the entry cell.
double slide_start(Side s);
double slide_end(Side s);
// Once the new bug is less than a cell from the entry cell, the line moves with it.
bool train_moves(Side s, double at);
// Which way the line moves along its axis: +1 or -1.
int push_sign(Side s);
// The first drift of the bug knocked off the far end: away from the entry side.
rt::Point knock_drift(Side s);

}  // namespace orvik::logic
