// A lesson board's geometry on plain numbers: the gun's loop round an n-by-n board of 60-px cells,
// the line under a pointer, the aim outline, the cells of a line and the push's slide.
#pragma once

#include "game/gun_rules.h"
#include "runtime/geometry.h"

namespace orvik::lessons {

using game::EntryPoint;
using game::Side;

inline constexpr double kCell = 60;
// The gun carries its bug this far outside the outer cell centres.
inline constexpr double kGunStandOff = 90;
// A pushed bug slides from 1.5 cells outside the line to its entry cell in this many ticks.
inline constexpr int kSlideTicks = 5;

// Frames of the gun's loop: 10 a cell along each edge, 20 steps round each corner, and a last
// frame that stands where the first does (161 for 3 by 3, 201 for 4 by 4).
int gun_frames(int n);
// The frame facing a line: top 1 + 10x, then the right, bottom and left edges clockwise.
int aim_frame(EntryPoint e, int n);
// Where the loaded bug stands on a frame, in board coordinates, its head turned to the board.
game::GunPose gun_pose(int frame, int n);

// The line under a point given in board coordinates: the side the point lies furthest out on
// from the board's centre (a tie goes to the top or bottom), and the nearest row or column.
struct Aim {
  EntryPoint at;
  int dframe = 1;
};
Aim aim_at(rt::Point p, int n);

// The 1-px outline round a whole row or column.
rt::Rect outline_rect(EntryPoint e, int n);

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};
// Cell k of a line counted from its entry end (k = 0 the entry cell, n - 1 the far cell).
Cell line_cell(EntryPoint e, int k, int n);
// The centre of a cell in board coordinates.
inline rt::Point cell_centre(Cell c) { return {kCell * c.x, kCell * c.y}; }

// The slide along the line's axis: from 1.5 cells outside the entry end to the entry cell.
double slide_start(Side s, int n);
double slide_end(Side s, int n);
// Once the new bug is less than a cell from the entry cell the line rides ahead of it.
bool train_moves(Side s, double at, int n);
// Which way the line moves (game::push_sign) and the first drift of the bug knocked off the far
// end, 20 away from the entry side (game::leave_velocity), are the board game's.
using game::leave_velocity;
using game::push_sign;
// How a pushed bug is turned as it comes in: 0 from the left, 180 from the right, -90 from the
// bottom, 90 from the top.
double entry_turn(Side s);

}  // namespace orvik::lessons
