// A lesson board's geometry on plain numbers: the gun's loop round an n-by-n board of 60-px cells,
// the line under a pointer, the aim outline, the cells of a line and the push's slide (the board
// game's shot rules, game/gun_rules.h, on a board of n cells).
#pragma once

#include <cstdint>
#include <utility>

#include "game/gun_rules.h"
#include "runtime/geometry.h"
#include "runtime/graphics.h"

namespace orvik::lessons {

using game::EntryPoint;
using game::Side;

inline constexpr double kCell = 60;
// The gun carries its bug this far outside the outer cell centres.
using game::kGunStandOff;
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

// The 1-px outline round a whole row or column, and its drawing in `rgb`.
rt::Rect outline_rect(EntryPoint e, int n);
void draw_outline(rt::Graphics& g, EntryPoint e, int n, uint32_t rgb);

struct Cell {
  int x = 0, y = 0;
  constexpr Cell() = default;
  constexpr Cell(int cx, int cy) : x(cx), y(cy) {}
  // Cell k of a line counted from its entry end (game::line_cell, k = 0 the entry cell and
  // n - 1 the far cell) is a cell too.
  constexpr Cell(std::pair<int, int> c) : x(c.first), y(c.second) {}
  bool operator==(const Cell&) const = default;
};
using game::line_cell;
// The centre of a cell in board coordinates.
inline rt::Point cell_centre(Cell c) { return {kCell * c.x, kCell * c.y}; }

// The slide of a pushed bug from 1.5 cells outside the line (game::shot_start) to the cell
// `power` cells in (game::shot_landing), the line riding ahead of it once it is past
// game::past_threshold; which way the line moves (game::push_sign) and the first drift of a bug
// knocked off the far end, 20 away from the entry side (game::leave_velocity): the board game's.
using game::leave_velocity;
using game::push_sign;
// How a pushed bug is turned as it comes in: 0 from the left, 180 from the right, -90 from the
// bottom, 90 from the top.
double entry_turn(Side s);

}  // namespace orvik::lessons
