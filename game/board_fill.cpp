// The board fill: a pattern read out and recoloured, carried and drawn bombs, cages, and the
// board's drop onto the stage.
#include <algorithm>
#include <cmath>
#include <functional>

#include "game/bug_kind.h"
#include "game/game_clip.h"

namespace orvik::game {
namespace {

// A damaged saved game may ask for more bombs or cages than there are bugs to take them; the
// draws below stop at what the board can hold, and after this many misses in a row the first
// suitable bug in scan order is taken, so no count can stall the fill.
constexpr int kMaxMisses = 10000;

int count_of(const rt::Value& v) {
  const double n = v.int_prefix();
  return std::isfinite(n) && n > 0 ? static_cast<int>(std::min(n, 1e6)) : 0;
}

}  // namespace

std::shared_ptr<rt::Tween> GameClip::fill_board(const FillOptions& options) {
  balls_count = 0;
  for (auto& column : balls) {
    for (auto& c : column) c = {};
  }
  balls_cont->y = kBoardEntryY;
  mask_board();

  const int whole_board = random(kWholeBoardReadouts);
  const Pattern& m = matrix[static_cast<size_t>(random(static_cast<int>(matrix.size())))];
  const ColourSwap bswap = shuffle_colours(stage_.random());

  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const int readout = options.per_cell_readouts ? random(kReadouts) : whole_board;
      Ball* b = add_bug(bswap[read_out(m, readout, i, j)], kCellPitch * i, kCellPitch * j);
      b->rotation = 90.0 * random(4);
      set_cell(i, j, b);
    }
  }

  // Draws cells until one suits, at most `wanted` times, bounded by what the board can take.
  auto place = [this](int wanted, const std::function<bool(const Ball*)>& suits, const std::function<void(Ball&)>& apply) {
    int room = 0;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) room += suits(bug_at(i, j)) ? 1 : 0;
    }
    for (int n = std::min(wanted, room); n > 0; --n) {
      Ball* target = nullptr;
      for (int miss = 0; !target && miss < kMaxMisses; ++miss) {
        const int i = random(kBoardSize);
        const int j = random(kBoardSize);
        if (suits(bug_at(i, j))) target = bug_at(i, j);
      }
      for (int k = 0; !target && k < kBoardSize * kBoardSize; ++k) {
        if (suits(bug_at(k / kBoardSize, k % kBoardSize))) target = bug_at(k / kBoardSize, k % kBoardSize);
      }
      if (target) apply(*target);
    }
  };

  int carried = count_of(stage_.var("last_bombs"));
  if (options.bomb_factor) carried += draw_extra_bombs(stage_.random(), *options.bomb_factor);
  stage_.set_var("last_bombs", carried);
  place(options.first_board ? carried : std::min(2, carried),
        [](const Ball* b) { return b && is_plain(b->current_frame()); }, [](Ball& b) { make_bomb(b); });

  // Bombs first, so a bomb may stand in a web.
  if (options.cages) {
    place(count_of(stage_.var("last_cages")), [](const Ball* b) { return b && !cell_caged(b); },
          [](Ball& b) { lock_silently(b); });
  }

  auto entry = stage_.tween(*balls_cont, &rt::Clip::y, rt::Easing::RegularIn, kBoardEntryY, kBoardY, kBoardEntryFrames);
  // The board drops in from behind the frieze: its mask stays where the board lands.
  entry->on_motion_changed = [this](double) { mask_board(); };
  return entry;
}

}  // namespace orvik::game
