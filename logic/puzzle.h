// The puzzle's rules on plain data: the board of colour indices, the queue and its rotation, the
// shot's push, undo, the completion test and the points of a level.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "logic/levels.h"

namespace orvik::logic {

// The side a shot comes from.
enum class Side { Left, Right, Top, Bottom };
// "left", "right", "top", "bottom".
const char* side_name(Side s);
inline bool is_row(Side s) { return s == Side::Left || s == Side::Right; }

// A row (shots from the left or right) or a column (from the top or bottom), entered from `side`.
struct Line {
  Side side = Side::Left;
  int index = 0;
  bool operator==(const Line&) const = default;
};

// Cell k of a line counted from its entry end: k = 0 is the entry cell, 9 the far cell.
struct Cell {
  int x = 0, y = 0;
};
Cell line_cell(Line line, int k);

// Colour indices (0 the level's background colour, 1 its pattern colour) by column, then row.
using Board = std::array<std::array<int, kBoardSize>, kBoardSize>;

// Everything a level's play changes.
struct Puzzle {
  int level = 1;
  Board board{};
  // Entry 0 is the loaded bug; entries 1..5 show in the queue slots.
  std::vector<int> nextbugs;
  // How many entries of index 0 and of index 1 the queue holds.
  int bugs1 = 0, bugs2 = 0;
  // One entry per shot: the side, the column (or -1.5 / 10.5 for a row shot), the row (or -1.5 /
  // 10.5 for a column shot) and the colour index of the bug knocked off.
  std::vector<Side> undo_dir;
  std::vector<double> undo_x, undo_y;
  std::vector<int> undo_bug;
  int moves = 0;

  int at(int x, int y) const { return board[x][y]; }
  bool can_undo() const { return !undo_dir.empty(); }
  void clear_history();
};

// A level as it starts: every bug in the background colour, N pattern bugs in the queue.
Puzzle start_level(int level);

// A shot of queue entry 0 into `line`: the line slides one cell away from the entry side, the far
// bug joins the tail of the queue, and the shot goes on the undo history. Returns the colour index
// knocked off, or nullopt when there is no queue to shoot from.
std::optional<int> shoot(Puzzle& p, Line line);

// Takes back the last shot: the board as before it, the shot bug back in front of the queue and
// the knocked-off bug out of it again, `moves` kept. Straight after the shot that restores the
// queue exactly; rotations since are not taken back. Returns the line it restored, or nullopt
// when the history is empty.
std::optional<Line> undo(Puzzle& p);

// Entry 0 goes to place 5, entries 1..5 move one forward, entries from 6 on stay. False when there
// is no queue.
bool rotate_queue(std::vector<int>& queue);

// Every one of the 100 cells holds the colour of its tile, background cells included.
bool solved(const Board& board, int level);

// 1000 x level, less one point a shot; it may go to zero or below.
int level_points(int level, int moves);

}  // namespace orvik::logic
