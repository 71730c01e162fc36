// The lock test, the push simulation, the line check and the rescue.
#include "game/push_rules.h"

#include "game/bug_kind.h"
#include "game/match.h"

namespace orvik::game {

bool line_locked(const BoardView& board, EntryPoint e) {
  for (int k = 0; k < kBoardSize; ++k) {
    const auto [i, j] = line_cell(e, k);
    if (board.caged[i][j]) return true;
  }
  return false;
}

// Works on a copy and searches the whole board, so groups the push did not touch count too.
int push_count(const Grid& frame, EntryPoint e, int shot_frame) {
  MatchBoard m;
  m.frame = frame;
  // Reads from the untouched frame, so no cell is overwritten before it is copied: a b c d e f
  // with shot s becomes s a b c d e.
  for (int k = kBoardSize - 2; k >= 0; --k) {
    const auto [fi, fj] = line_cell(e, k);
    const auto [ti, tj] = line_cell(e, k + 1);
    m.frame[ti][tj] = frame[fi][fj];
  }
  const auto [ei, ej] = line_cell(e, 0);
  m.frame[ei][ej] = shot_frame;
  return find_groups(m);
}

std::array<EntryPoint, kEntryPoints> check_order() {
  std::array<EntryPoint, kEntryPoints> out{};
  int n = 0;
  for (Side s : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
    for (int line = 0; line < kBoardSize; ++line) out[static_cast<size_t>(n++)] = {s, line};
  }
  return out;
}

int entry_count(const BoardView& board, EntryPoint e, int gun_frame) {
  return line_locked(board, e) ? 0 : push_count(board.frame, e, gun_frame);
}

// Counts are never negative, so a status of 0 means there is no hint; each later match replaces
// the earlier hint.
LineCheck line_check(const BoardView& board, int gun_frame) {
  LineCheck out;
  const auto order = check_order();
  for (size_t n = 0; n < order.size(); ++n) {
    const int count = entry_count(board, order[n], gun_frame);
    out.counts[n] = count;
    out.status += count;
    if (count != 0) out.hint = order[n];
  }
  return out;
}

bool rescue_tosses_coin(bool adventure, int level) { return adventure ? level > 5 : level >= 7; }

int rescue_frame(int gun_frame, bool adventure, int level, int coin) {
  // Keeps the added 10 below to frames 1 to 9, so 3 becomes 13 and a universal 9 becomes 19.
  if (!rescued_kind(gun_frame)) return gun_frame;
  // Below the toss levels the coin is ignored.
  if (rescue_tosses_coin(adventure, level) && coin == 0) return kRainbow;
  return gun_frame + 10;
}

}  // namespace orvik::game
