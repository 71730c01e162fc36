// PlayerBoard: the start bugs and what the board rules ask of a lesson's board.
#include "lessons/player_board.h"

#include "game/ticker.h"
#include "runtime/stage.h"

namespace orvik::lessons {
namespace {

// The rainbow's per-tick job sits above every bug the board can hold.
constexpr int kTickerDepth = 1 << 24;

}  // namespace

PlayerBoard::PlayerBoard(rt::Clip& lesson, int n, std::string chain_bomb)
    : game::BugBoard(n), lesson_(lesson), chain_bomb_(std::move(chain_bomb)) {}

void PlayerBoard::fill(const std::vector<int>& start) {
  const int n = board_size();
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      game::Ball* b = add_bug(start[static_cast<size_t>(n * row + col)], game::kCellPitch * col, game::kCellPitch * row);
      b->rotation = 90.0 * random(4);
      set_cell(col, row, b);
    }
  }
}

void PlayerBoard::snd(const std::string& name) { game::request_sound(*this, name); }

int PlayerBoard::random(int n) { return stage() ? stage()->random(n) : 0; }

void PlayerBoard::run_shot_ticks(std::function<bool(int)> step) { game::run_ticks(*this, kTickerDepth, std::move(step)); }

}  // namespace orvik::lessons
