// The shot's rules over plain board data: the lock test, the match count of a one-cell push,
// the line check over the 24 entry points with the hint it leaves, and the rescue of a loaded
// bug that has no match anywhere.
#pragma once

#include <array>
#include <optional>

#include "game/board_rules.h"
#include "game/gun_rules.h"

namespace orvik::game {

// What the rules need to know of the board: each cell's frame number (0 = empty) and whether it
// counts as caged (a cell without a cage, empty or a landed destroyer, does).
struct BoardView {
  Grid frame{};
  std::array<std::array<bool, kBoardSize>, kBoardSize> caged{};
};

// A line is locked when any of its six cells counts as caged.
bool line_locked(const BoardView& board, EntryPoint e);

// The match count of shooting a bug of `shot_frame` into the line: the count of the board as it
// stands right after a one-cell push (every bug of the line one cell away from the entry, the
// far bug gone, the shot bug in the entry cell), before anything falls.
int push_count(const Grid& frame, EntryPoint e, int shot_frame);

// The entry points in checking order: left rows 0..5, right rows, top columns, bottom columns.
inline constexpr int kEntryPoints = 24;
std::array<EntryPoint, kEntryPoints> check_order();

// The count the line check finds for one entry point: 0 on a locked line.
int entry_count(const BoardView& board, EntryPoint e, int gun_frame);

// The whole line check at once: each entry point's count in checking order, their sum, and the
// hint it leaves (the last entry point in that order with a match).
struct LineCheck {
  std::array<int, kEntryPoints> counts{};
  int status = 0;
  std::optional<EntryPoint> hint;
};
LineCheck line_check(const BoardView& board, int gun_frame);

// The rescue of a plain or universal loaded bug when no entry point gives a match: whether a
// coin is tossed at this level (adventure above level 5, endless from level 7 on), and the frame
// it becomes (coin 0: the rainbow bug; otherwise the strong bug of its kind). Other kinds are
// never changed.
bool rescue_tosses_coin(bool adventure, int level);
int rescue_frame(int gun_frame, bool adventure, int level, int coin);
inline bool rescued_kind(int gun_frame) { return gun_frame >= 1 && gun_frame <= 9; }

}  // namespace orvik::game
