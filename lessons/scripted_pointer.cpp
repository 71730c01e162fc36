// ScriptedPointer: the path, the click and the cues of each leg.
#include "lessons/scripted_pointer.h"

#include <cmath>
#include <cstdint>

#include "runtime/stage.h"

namespace orvik::lessons {
namespace {

constexpr int kFirstClick = 40, kFirstMove = 60;
constexpr int kLaterTravel = 20, kLaterMoveDelay = 21;

// Slow at both ends, as a hand moves.
double smooth(double t) { return t * t * (3 - 2 * t); }

// A point on a gentle arc from a to b: the chord bowed sideways by a fifth of its length.
rt::Point arc(rt::Point a, rt::Point b, double t) {
  const rt::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const rt::Point ctrl{mid.x - (b.y - a.y) * 0.2, mid.y + (b.x - a.x) * 0.2};
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x, u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y};
}

}  // namespace

std::vector<PointerLeg> pointer_legs(const std::vector<rt::Point>& targets) {
  std::vector<PointerLeg> legs;
  for (const rt::Point& p : targets) {
    if (legs.empty()) {
      legs.push_back({p, kFirstClick, kFirstMove});
    } else {
      const int click = legs.back().move_at + 1 + kLaterTravel;
      legs.push_back({p, click, click + kLaterMoveDelay});
    }
  }
  return legs;
}

ScriptedPointer::ScriptedPointer(rt::Point rest, std::vector<PointerLeg> legs)
    : rt::Clip(legs.empty() ? 1 : legs.back().move_at + 1), rest_(rest), legs_(std::move(legs)) {
  inner_ = create<rt::Clip>("mouse", 1, kPointerFrames);
  inner_->symbol = "lesson_pointer";
  inner_->on_frame(kPointerFrames, [this] { inner_->goto_and_stop(1); });
  for (int f = 1; f <= total_frames(); ++f) on_frame(f, [this, f] { place(f); });
  inner_->x = rest_.x;
  inner_->y = rest_.y;
}

void ScriptedPointer::restart() {
  inner_->goto_and_stop(1);
  goto_and_stop(1);
  place(1);  // a goto to the frame it stands on runs no script
  // Tick 1 lasts a whole tick, as it does when the lesson opens: restarted from a per-tick
  // handler, the timeline would otherwise step on to tick 2 within the same tick.
  const uint64_t now = stage() ? stage()->ticks() : 0;
  on_enter_frame = [this, now] {
    if (!stage() || stage()->ticks() == now) return;
    on_enter_frame = nullptr;
    play();
  };
}

void ScriptedPointer::go_on() {
  if (playing() || current_frame() >= total_frames()) return;
  play();
}

void ScriptedPointer::halt() {
  on_enter_frame = nullptr;
  stop();
}

void ScriptedPointer::place(int tick) {
  if (on_tick) on_tick(tick);
  int from_tick = 1;
  rt::Point from = rest_;
  for (size_t k = 0; k < legs_.size(); ++k) {
    const PointerLeg& leg = legs_[k];
    const int halt = leg.move_at + 1;
    if (tick > halt) {
      from_tick = halt + 1;
      from = leg.target;
      continue;
    }
    const int leg_no = static_cast<int>(k);
    if (tick <= leg.click_at) {
      const double t = static_cast<double>(tick - from_tick + 1) / (leg.click_at - from_tick + 1);
      const rt::Point p = arc(from, leg.target, smooth(t));
      inner_->x = p.x;
      inner_->y = p.y;
    }
    if (tick == leg.click_at) inner_->goto_and_play(2);
    if (tick == leg.move_at && on_move) on_move(leg_no);
    if (tick == halt) {
      stop();
      if (on_halt) on_halt(leg_no);
    }
    return;
  }
}

}  // namespace orvik::lessons
