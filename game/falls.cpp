// The falls and the refill (the states `falls` and 4): bugs fall into the gaps a pass left, then
// new plain bugs drop into the empty cells, and the next pass follows.
#include "game/ball_anim.h"
#include "game/bug_board.h"
#include "game/bug_kind.h"

namespace orvik::game {
namespace {

constexpr int kFallTicks = 5;
constexpr int kRefillTicks = 6;
constexpr double kRefillDrop = 480;

}  // namespace

void BugBoard::start_falls() {
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      if (Ball* b = bug_at(i, j)) b->target_y.reset();
    }
  }
  // Sweeps from the second row from the bottom upwards until nothing moves: every column packs
  // its bugs against the bottom row in their order.
  for (bool moved = true; moved;) {
    moved = false;
    for (int i = 0; i < n_; ++i) {
      for (int j = n_ - 2; j >= 0; --j) {
        Ball* b = bug_at(i, j);
        if (b && !bug_at(i, j + 1)) {
          set_cell(i, j + 1, b);
          set_cell(i, j, rt::ClipRef());
          b->target_y = kCellPitch * (j + 1);
          moved = true;
        }
      }
    }
  }
  fallballs.clear();
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      if (Ball* b = bug_at(i, j); b && b->target_y) {
        b->ly = b->y;
        fallballs.push_back(b->ref());
      }
    }
  }
  frame = 0;
  rt::Clip& states = state_clip();
  states.on_enter_frame = [this, &states] {
    ++frame;
    for (const auto& r : fallballs) {
      if (Ball* b = r.as<Ball>(); b && b->target_y) b->y = b->ly + (*b->target_y - b->ly) * 0.04 * frame * frame;
    }
    if (frame < kFallTicks) return;
    states.on_enter_frame = nullptr;
    if (!fallballs.empty()) snd("bugs_hit_" + std::to_string(1 + random(3)));
    go(kFrameRefill);
  };
}

void BugBoard::start_refill() {
  fallballs.clear();
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      if (bug_at(i, j)) continue;
      Ball* b = add_bug(random(COLORS_COUNT) + 1, kCellPitch * i, kCellPitch * j);
      b->rotation = 90.0 * random(4);
      b->target_y = kCellPitch * j;
      b->ly = b->y = kCellPitch * j - kRefillDrop;
      set_cell(i, j, b);
      fallballs.push_back(b->ref());
    }
  }
  frame = 0;
  rt::Clip& states = state_clip();
  states.on_enter_frame = [this, &states] {
    ++frame;
    if (frame < kRefillTicks) {
      for (const auto& r : fallballs) {
        if (Ball* b = r.as<Ball>(); b && b->target_y) b->y = b->ly + (*b->target_y - b->ly) * 0.2 * frame;
      }
      return;
    }
    states.on_enter_frame = nullptr;
    if (!fallballs.empty()) snd("bugs_hit_" + std::to_string(1 + random(3)));
    go(kFrameResolve);
  };
}

}  // namespace orvik::game
