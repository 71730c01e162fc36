// ScriptedPointer: the demonstration's hand, `mouse`. Its timeline is the demonstration's clock:
// leg by leg its inner pointer `mouse` travels along a curved path to the place that aims the
// next move, clicks, starts the move on the demonstration board and halts until told to go on.
#pragma once

#include <functional>
#include <vector>

#include "runtime/clip.h"

namespace orvik::lessons {

struct PointerLeg {
  rt::Point target;  // where the pointer clicks, in the clip's coordinates
  int click_at = 0;  // the tick it arrives and clicks (the travel starts after the last halt)
  int move_at = 0;   // the tick it starts the move; it halts on the next one
};

// The legs of a demonstration of `targets`: the first clicks on tick 40 and starts its move on
// tick 60; each later one travels 20 ticks, clicks, and starts its move 21 ticks later.
std::vector<PointerLeg> pointer_legs(const std::vector<rt::Point>& targets);

// Click animation frames of the inner pointer (frame 1 is the pointer at rest).
inline constexpr int kPointerFrames = 9;

class ScriptedPointer : public rt::Clip {
 public:
  // The pointer starts each cycle at `rest`.
  ScriptedPointer(rt::Point rest, std::vector<PointerLeg> legs);

  // Called on a leg's move tick and on the tick it halts after it, and on every tick of the
  // cycle (from tick 1, the restart's).
  std::function<void(int leg)> on_move, on_halt;
  std::function<void(int tick)> on_tick;

  // Back at rest on tick 1, playing on from the next tick.
  void restart();
  // Plays on after a halt (nothing while it runs or after the last leg).
  void go_on();
  // Stops where it stands until restarted or told to go on.
  void halt();
  // The inner pointer's tip, in this clip's coordinates.
  rt::Point tip() const { return {inner_->x, inner_->y}; }
  rt::Clip& inner() const { return *inner_; }
  int halt_tick(int leg) const { return legs_[static_cast<size_t>(leg)].move_at + 1; }

 private:
  void place(int tick);
  rt::Point rest_;
  std::vector<PointerLeg> legs_;
  rt::Clip* inner_;
};

}  // namespace orvik::lessons
