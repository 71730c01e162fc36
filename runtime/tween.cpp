// Tween stepping and the easing curves.
#include "runtime/tween.h"

#include <algorithm>

namespace orvik::rt {

double ease(Easing e, double t, double from, double change, double n) {
  // A length of zero or less gives the end value at once, which also keeps the division below from
  // dividing by zero.
  if (n <= 0) return from + change;
  const double u = t / n;
  switch (e) {
    case Easing::None:
      return from + change * u;
    case Easing::RegularIn:
      return from + change * u * u;
    case Easing::RegularOut:
      return from - change * u * (u - 2);
    case Easing::RegularInOut: {
      const double v = t / (n / 2);
      if (v < 1) return from + change / 2 * v * v;
      const double w = v - 1;
      // Second half: w runs 0 to 1, so the curve leaves the midpoint at from + change / 2, where
      // the first half ended, and reaches from + change at w = 1.
      return from - change / 2 * (w * (w - 2) - 1);
    }
  }
  return from + change * u;
}

Tween::Tween(Clip& clip, TweenProperty prop, Easing easing, double from, double to, int frames)
    : clip_(clip.ref()), prop_(prop), easing_(easing), from_(from), change_(to - from), frames_(std::max(frames, 1)) {
  // The clip shows the start value from construction on, before any step.
  clip.*prop_ = from;
}

bool Tween::step() {
  if (!running_) return false;
  Clip* c = clip_.get();
  if (!c) {
    running_ = false;
    return false;
  }
  // Advancing first makes the first step show t = 1 and the last one exactly t = frames_, where
  // the curve reaches its end value.
  ++t_;
  const double v = ease(easing_, t_, from_, change_, frames_);
  c->*prop_ = v;
  // Cleared before the callbacks, so they already see running() false on the last step.
  if (t_ >= frames_) running_ = false;
  // Copies: a callback may replace or clear the callbacks of its own tween.
  if (auto changed = on_motion_changed) changed(v);
  if (t_ >= frames_) {
    if (auto finished = on_motion_finished) finished();
  }
  return running_;
}

}  // namespace orvik::rt
