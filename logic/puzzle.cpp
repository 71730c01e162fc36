// The puzzle's rules.
#include "logic/puzzle.h"

#include <algorithm>

namespace orvik::logic {
namespace {

// Where the gun stood, in cells, for the coordinate a row or column shot does not name.
constexpr double kBefore = -1.5, kAfter = 10.5;

int& count_of(Puzzle& p, int index) { return index == 0 ? p.bugs1 : p.bugs2; }

}  // namespace

const char* side_name(Side s) {
  switch (s) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::Top: return "top";
    case Side::Bottom: return "bottom";
  }
  return "left";
}

Cell line_cell(Line line, int k) {
  const int last = kBoardSize - 1;
  switch (line.side) {
    case Side::Left: return {k, line.index};
    case Side::Right: return {last - k, line.index};
    case Side::Top: return {line.index, k};
    case Side::Bottom: return {line.index, last - k};
  }
  return {};
}

void Puzzle::clear_history() {
  undo_dir.clear();
  undo_x.clear();
  undo_y.clear();
  undo_bug.clear();
}

Puzzle start_level(int level) {
  Puzzle p;
  p.level = level;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (matrix(level, x, y) == 1) {
        ++p.bugs2;
        p.nextbugs.push_back(1);
      }
    }
  }
  return p;
}

std::optional<int> shoot(Puzzle& p, Line line) {
  if (p.nextbugs.empty()) return std::nullopt;
  const int loaded = p.nextbugs.front();
  const Cell far = line_cell(line, kBoardSize - 1);
  const int knocked = p.board[far.x][far.y];
  // The line moves one cell away from the entry side; the loaded bug takes the entry cell.
  for (int k = kBoardSize - 1; k > 0; --k) {
    const Cell to = line_cell(line, k), from = line_cell(line, k - 1);
    p.board[to.x][to.y] = p.board[from.x][from.y];
  }
  const Cell entry = line_cell(line, 0);
  p.board[entry.x][entry.y] = loaded;

  ++p.moves;
  --count_of(p, loaded);
  p.undo_dir.push_back(line.side);
  p.undo_x.push_back(is_row(line.side) ? (line.side == Side::Left ? kBefore : kAfter) : line.index);
  p.undo_y.push_back(is_row(line.side) ? line.index : (line.side == Side::Top ? kBefore : kAfter));
  p.undo_bug.push_back(knocked);
  p.nextbugs.erase(p.nextbugs.begin());
  p.nextbugs.push_back(knocked);
  ++count_of(p, knocked);
  return knocked;
}

std::optional<Line> undo(Puzzle& p) {
  if (!p.can_undo()) return std::nullopt;
  const Side side = p.undo_dir.back();
  const Line line{side, static_cast<int>(is_row(side) ? p.undo_y.back() : p.undo_x.back())};
  const int knocked = p.undo_bug.back();
  // The bug this shot knocked off leaves the queue again. Right after the shot it is the last
  // entry; but rotations shuffle the first six entries, and undoing shot after shot carries that
  // shuffle down the queue, so the tail may by then be another colour. Taking the tail regardless
  // would turn one colour into the other and leave the level unsolvable; the last entry of the
  // knocked-off colour is the one to take (the tail whenever the tail is that colour).
  const auto rit = std::find(p.nextbugs.rbegin(), p.nextbugs.rend(), knocked);
  if (rit == p.nextbugs.rend()) return std::nullopt;
  p.undo_dir.pop_back();
  p.undo_x.pop_back();
  p.undo_y.pop_back();
  p.undo_bug.pop_back();

  // The bug at the entry end goes back to the front of the queue; the line moves back towards the
  // entry side and the knocked-off colour returns to the far end.
  const Cell entry = line_cell(line, 0);
  const int und = p.board[entry.x][entry.y];
  for (int k = 0; k < kBoardSize - 1; ++k) {
    const Cell to = line_cell(line, k), from = line_cell(line, k + 1);
    p.board[to.x][to.y] = p.board[from.x][from.y];
  }
  const Cell far = line_cell(line, kBoardSize - 1);
  p.board[far.x][far.y] = knocked;

  --count_of(p, knocked);
  p.nextbugs.erase(std::next(rit).base());
  p.nextbugs.insert(p.nextbugs.begin(), und);
  ++count_of(p, und);
  return line;
}

bool rotate_queue(std::vector<int>& queue) {
  if (queue.empty()) return false;
  const size_t n = std::min<size_t>(queue.size(), 6);
  std::rotate(queue.begin(), queue.begin() + 1, queue.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

bool solved(const Board& board, int level) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (board[x][y] != matrix(level, x, y)) return false;
    }
  }
  return true;
}

int level_points(int level, int moves) { return 1000 * level - moves; }

}  // namespace orvik::logic
