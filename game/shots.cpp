// The shots: the push of a plain, universal, strong or destroyer bug into a line, with the bugs
// it drives off the far end, and the rainbow's crossing that recolours a line.
#include <array>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "runtime/stage.h"

namespace orvik::game {

Ball* GameClip::make_shot_bug(int frame_number, bool count_it) {
  auto* b = balls_cont->create<Ball>("ball" + std::to_string(balls_count), balls_count);
  if (count_it) ++balls_count;
  b->goto_and_stop(frame_number);
  b->hold();
  return b;
}

void GameClip::fire_push(EntryPoint e) {
  snd("bugs_hit_" + std::to_string(1 + random(3)));
  gun->on_mouse_up = nullptr;
  gun->on_mouse_down = nullptr;
  Ball* loaded = gun_ball();
  const int f = loaded->current_frame();
  std::array<rt::ClipRef, kBoardSize> line;
  for (int k = 0; k < kBoardSize; ++k) {
    const auto [i, j] = line_cell(e, k);
    line[static_cast<size_t>(k)] = bug_at(i, j) ? cell(i, j) : rt::ClipRef();
  }
  if (f == kDestroyer) {
    const auto [i, j] = line_cell(e, 0);
    bonus20 = colour_digit(frame_at(i, j));
  }

  Ball* shot = make_shot_bug(is_strong(f) ? f - 10 : f, false);
  shot->rotation = loaded->rotation;
  bug_fly();
  const rt::Point start = shot_start(e);
  shot->x = start.x;
  shot->y = start.y;

  const int p = power;
  for (int k = kBoardSize - 1; k >= kBoardSize - p; --k) {
    if (Ball* b = line[static_cast<size_t>(k)].as<Ball>()) {
      const rt::Point v = leave_velocity(e.side);
      b->dx = v.x;
      b->dy = v.y;
      b->start("dissappear");
    }
  }

  const bool along_x = moves_along_x(e.side);
  const rt::TweenProperty axis = along_x ? &rt::Clip::x : &rt::Clip::y;
  auto tw = stage_.tween(*shot, axis, rt::Easing::RegularOut, along_x ? start.x : start.y, shot_landing(e.side, p),
                         kPushTicks);
  rt::ClipRef shot_ref = shot->ref();
  tw->on_motion_changed = [this, e, line, shot_ref, axis](double at) {
    if (!past_threshold(e.side, at)) return;
    if (Ball* s = shot_ref.as<Ball>(); s && bonus20) s->goto_and_stop(landed_destroyer_frame(*bonus20));
    // The line moves ahead of the shot bug, each bug one cell further on.
    for (int k = 0; k < kBoardSize; ++k) {
      if (rt::Clip* b = line[static_cast<size_t>(k)].get()) b->*axis = at + push_sign(e.side) * kCellPitch * (1 + k);
    }
  };
  tw->on_motion_finished = [this, e, line, shot_ref, p] {
    for (int idx = 0; idx < kBoardSize; ++idx) {
      const auto [i, j] = line_cell(e, idx);
      if (idx < p - 1) {
        set_cell(i, j, rt::ClipRef());
      } else if (idx == p - 1) {
        set_cell(i, j, shot_ref);
      } else {
        set_cell(i, j, line[static_cast<size_t>(idx - p)]);
      }
    }
    enter(p == 1 && bonus20 ? kFrameResolve : kFrameFalls);
  };
  ++balls_count;
  shot->start("shoot");
}

void GameClip::fire_rainbow(EntryPoint e) {
  gun->on_mouse_up = nullptr;
  Ball* loaded = gun_ball();
  Ball* shot = make_shot_bug(kRainbow, false);
  shot->rotation = loaded->rotation;
  bug_fly();
  const rt::Point start = shot_start(e);
  shot->x = start.x;
  shot->y = start.y;
  shot->onShootComplete = [this] { enter(kFrameResolve); };
  shot->start("shoot");
  snd("rainbow_fly");

  rt::ClipRef shot_ref = shot->ref();
  run_ticks(depth::kShotTicker, [this, e, start, shot_ref](int n) {
    Ball* s = shot_ref.as<Ball>();
    if (!s) return false;
    // Over the entry cell on the first tick, a cell further on every tick after.
    const double travelled = kGunStandOff + kCellPitch * (n - 1);
    const double along = push_sign(e.side) * travelled;
    if (moves_along_x(e.side)) {
      s->x = start.x + along;
    } else {
      s->y = start.y + along;
    }
    const int idx = nearest((travelled - kGunStandOff) / kCellPitch);
    if (idx >= 0 && idx < kBoardSize) {
      const auto [i, j] = line_cell(e, idx);
      if (Ball* b = bug_at(i, j)) b->goto_and_stop(random(8) + 1 + 10 * (b->current_frame() / 10));
    }
    return n < kRainbowShootTicks;
  });
}

}  // namespace orvik::game
