// The shots: the push of a plain, universal, strong or destroyer bug into a line, with the bugs
// it drives off the far end, and the rainbow's crossing that recolours a line; then the game's
// side of a shot (the gun's handlers, its sound and the reload).
#include <array>

#include "game/ball_anim.h"
#include "game/bug_board.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "runtime/stage.h"

namespace orvik::game {

Ball* BugBoard::shot_bug(int frame_number, const Ball& loaded, EntryPoint e) {
  // Named and laid at `balls_count`, which only a push counts on (once its tween is running).
  auto* b = container().create<Ball>("ball" + std::to_string(balls_count), balls_count);
  b->goto_and_stop(frame_number);
  b->hold();
  b->rotation = loaded.rotation;
  const rt::Point start = shot_start(e, n_);
  b->x = start.x;
  b->y = start.y;
  return b;
}

Ball* BugBoard::push_shot(EntryPoint e, const Ball& loaded) {
  const int f = loaded.current_frame();
  std::vector<rt::ClipRef> line(static_cast<size_t>(n_));
  for (int k = 0; k < n_; ++k) {
    const auto [i, j] = line_cell(e, k, n_);
    line[static_cast<size_t>(k)] = bug_at(i, j) ? cell(i, j) : rt::ClipRef();
  }
  if (f == kDestroyer) {
    const auto [i, j] = line_cell(e, 0, n_);
    bonus20 = colour_digit(frame_at(i, j));
  }

  Ball* shot = shot_bug(is_strong(f) ? f - 10 : f, loaded, e);
  const rt::Point start = shot_start(e, n_);

  const int p = power;
  for (int k = n_ - 1; k >= n_ - p; --k) {
    if (Ball* b = line[static_cast<size_t>(k)].as<Ball>()) {
      const rt::Point v = leave_velocity(e.side);
      b->dx = v.x;
      b->dy = v.y;
      b->start("dissappear");
    }
  }

  const bool along_x = moves_along_x(e.side);
  const rt::TweenProperty axis = along_x ? &rt::Clip::x : &rt::Clip::y;
  auto tw = container().stage()->tween(*shot, axis, rt::Easing::RegularOut, along_x ? start.x : start.y,
                                       shot_landing(e.side, p, n_), kPushTicks);
  rt::ClipRef shot_ref = shot->ref();
  tw->on_motion_changed = [this, e, line, shot_ref, axis](double at) {
    if (!past_threshold(e.side, at, n_)) return;
    if (Ball* s = shot_ref.as<Ball>(); s && bonus20) s->goto_and_stop(landed_destroyer_frame(*bonus20));
    // The line moves ahead of the shot bug, each bug one cell further on.
    for (int k = 0; k < n_; ++k) {
      if (rt::Clip* b = line[static_cast<size_t>(k)].get()) b->*axis = at + push_sign(e.side) * kCellPitch * (1 + k);
    }
  };
  tw->on_motion_finished = [this, e, line, shot_ref, p] {
    for (int idx = 0; idx < n_; ++idx) {
      const auto [i, j] = line_cell(e, idx, n_);
      if (idx < p - 1) {
        set_cell(i, j, rt::ClipRef());
      } else if (idx == p - 1) {
        set_cell(i, j, shot_ref);
      } else {
        set_cell(i, j, line[static_cast<size_t>(idx - p)]);
      }
    }
    go(p == 1 && bonus20 ? kFrameResolve : kFrameFalls);
  };
  ++balls_count;
  shot->start("shoot");
  return shot;
}

Ball* BugBoard::rainbow_shot(EntryPoint e, const Ball& loaded, const std::string& state) {
  Ball* shot = shot_bug(kRainbow, loaded, e);
  const rt::Point start = shot_start(e, n_);
  shot->onShootComplete = [this] { go(kFrameResolve); };
  shot->start(state);
  snd("rainbow_fly");

  rt::ClipRef shot_ref = shot->ref();
  const int ticks = shot->anim().length();
  run_shot_ticks([this, e, start, shot_ref, ticks](int t) {
    Ball* s = shot_ref.as<Ball>();
    if (!s) return false;
    const double along = push_sign(e.side) * rainbow_travel(t);
    if (moves_along_x(e.side)) {
      s->x = start.x + along;
    } else {
      s->y = start.y + along;
    }
    const int idx = rainbow_cell(t);
    if (idx >= 0 && idx < n_) {
      const auto [i, j] = line_cell(e, idx, n_);
      if (Ball* b = bug_at(i, j)) b->goto_and_stop(recoloured(b->current_frame(), random(8)));
    }
    return t < ticks;
  });
  return shot;
}

// ---- the game's side -----------------------------------------------------------------------------

void GameClip::fire_push(EntryPoint e) {
  snd("bugs_hit_" + std::to_string(1 + random(3)));
  gun->on_mouse_up = nullptr;
  gun->on_mouse_down = nullptr;
  push_shot(e, *gun_ball());
  bug_fly();
}

void GameClip::fire_rainbow(EntryPoint e) {
  gun->on_mouse_up = nullptr;
  rainbow_shot(e, *gun_ball(), "shoot");
  bug_fly();
}

}  // namespace orvik::game
