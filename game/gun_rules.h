// The gun's rules that need no clip: its path round the board, the aim frame of each line, the
// line under the mouse, its step towards the aim, and where a shot from each side starts,
// lands and pushes.
#pragma once

#include <utility>

#include "game/board_rules.h"
#include "runtime/geometry.h"

namespace orvik::game {

enum class Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// A side and a line: a row for left and right, a column for top and bottom.
struct EntryPoint {
  Side side = Side::Top;
  int line = 0;
  bool operator==(const EntryPoint&) const = default;
};

inline bool is_row(Side s) { return s == Side::Left || s == Side::Right; }

// The gun clip's frames: a loop of 280 steps, frame 281 standing where frame 1 stands.
inline constexpr int kGunFrames = 281;
// How far outside the outer cell centres the gun carries its bug.
inline constexpr double kGunStandOff = 90;

// Nearest integer, halves upward.
int nearest(double v);

// The gun frame of a line: top 1 + 10c, right 71 + 10r, bottom 191 - 10c, left 261 - 10r.
int aim_frame(EntryPoint e);

// Where the loaded bug stands on a gun frame, in board coordinates, turned to face the board
// (rotation in degrees within -180..180, the bug's head pointing at the board).
struct GunPose {
  double x = 0, y = 0, rotation = 0;
};
GunPose gun_pose(int frame);

// The line under the mouse (mx, my) for a board container standing at (bx, by): the side is
// the one the mouse is furthest out on from the board's centre (a tie goes to top or bottom).
struct Aim {
  EntryPoint at;
  int dframe = 1;
  int xx = 0, yy = 0;  // left xx 0, right xx 7 (yy the row); top yy 0, bottom yy 7 (xx the column)
};
Aim aim_at(double mx, double my, double bx, double by);

// One tick of the gun towards `dframe`, the short way round the loop: 40 % of the distance plus
// a frame. `arrived` when it already stood there (and so did not move).
struct GunStep {
  int frame = 1;
  bool arrived = false;
};
GunStep step_gun(int current, int dframe);
// The same step on any loop of `frames` positions (frame `frames + 1` being frame 1 again); the
// logic mode's gun walks a shorter loop by the same rule.
GunStep step_round_loop(int current, int target, int frames);

// Cells of the aimed line counted from the gun's side: index 0 the entry cell, n - 1 the far
// cell. The shot rules below take the board's size n (the lessons play on smaller boards).
std::pair<int, int> line_cell(EntryPoint e, int index, int n = kBoardSize);
// Where a shot bug starts, 90 pixels outside the entry cell (board coordinates).
rt::Point shot_start(EntryPoint e, int n = kBoardSize);
// Shots move along x for rows and along y for columns.
inline bool moves_along_x(Side s) { return is_row(s); }
// The landing coordinate along that axis for a push of `power` cells.
double shot_landing(Side s, int power, int n = kBoardSize);
// Once the shot bug is past this on its axis the line moves with it.
bool past_threshold(Side s, double at, int n = kBoardSize);
// The rainbow's crossing: on tick t (from 1) it has travelled this far from its start, over the
// entry cell on the first tick and a cell further on each tick after, and recolours the cell of
// this index of the line (none while it is off the line).
double rainbow_travel(int t);
int rainbow_cell(int t);
// Which way the line moves: +1 towards higher coordinates, -1 towards lower.
int push_sign(Side s);
// The velocity of a bug pushed off the far end.
rt::Point leave_velocity(Side s);
// The hint arrow's rotation for an entry point's side.
int hint_rotation(Side s);
// "left", "right", "top", "bottom".
const char* side_name(Side s);

}  // namespace orvik::game
