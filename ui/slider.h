// Slider: the house volume slider — a knob dragged along a horizontal track whose x position stands for a percentage.
#pragma once

#include <functional>

#include "runtime/clip.h"
#include "runtime/value.h"

namespace orvik::ui {

class Slider : public rt::Clip {
 public:
  static constexpr double kKnobWidth = 14, kKnobHeight = 27;

  // The knob's x runs from `left_end` to `left_end + length` in its parent's coordinates.
  explicit Slider(double left_end, double length = 135);

  // Called once per drag, when the mouse button is released, with the new percentage.
  std::function<void(int percent)> on_commit;

  // Puts the knob where `percent` (a number or decimal text) says, unrounded; anything outside
  // 0..100 or no number at all stays on the track.
  void place_at(const rt::Value& percent);
  // round((x - left end) x 100 / length), halves up.
  int percent() const;

 private:
  void release();

  double left_, length_;
  bool dragging_ = false;
};

}  // namespace orvik::ui
