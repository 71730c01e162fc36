// A board in play for the frame benchmarks: an endless game on a board of quarter-turned bugs
// with pulsing bombs, the gun walking round the rim after a pointer that keeps moving, and a
// shot every two seconds, so that passes blow, bugs fall and new ones drop in; a fresh board
// every ten seconds (kCycleTicks).
#pragma once

#include "runtime/stage.h"

namespace orvik::bench {

class BoardInPlay {
 public:
  explicit BoardInPlay(rt::Stage& stage);
  // Moves the pointer, presses or releases the button when a shot is due, and ticks the stage.
  void tick();
  static constexpr int kCycleTicks = 250;

 private:
  void start();
  rt::Stage& stage_;
  int t_ = 0;
};

}  // namespace orvik::bench
