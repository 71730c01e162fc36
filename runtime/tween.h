// Tween: moves a numeric property of a clip from a start to an end value over n ticks with an
// easing curve, calling back after every step and once at the end.
#pragma once

#include <functional>

#include "runtime/clip.h"

namespace orvik::rt {

enum class Easing { None, RegularIn, RegularOut, RegularInOut };

// A clip property a tween can drive: &Clip::x, &Clip::y, &Clip::alpha, ...
using TweenProperty = double Clip::*;

// The eased value at step t of n (t = 0..n).
double ease(Easing e, double t, double from, double change, double n);

class Tween {
 public:
  Tween(Clip& clip, TweenProperty prop, Easing easing, double from, double to, int frames);

  // Called after each step with the new value, and once after the last step.
  std::function<void(double)> on_motion_changed;
  std::function<void()> on_motion_finished;

  // One step; false once the tween has ended (or its clip is gone).
  bool step();
  void stop() { running_ = false; }
  bool running() const { return running_; }
  int time() const { return t_; }

 private:
  ClipRef clip_;
  TweenProperty prop_;
  Easing easing_;
  double from_, change_;
  int frames_;
  int t_ = 0;
  bool running_ = true;
};

}  // namespace orvik::rt
