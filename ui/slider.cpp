// Slider: the drag and the percentage arithmetic.
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

namespace orvik::ui {

Slider::Slider(double left_end, double length) : left_(left_end), length_(length) {
  symbol = "menu_slider_knob";
  x = left_end;
  hit_area = rt::Rect{0, 0, kKnobWidth, kKnobHeight};
  on_press = [this] {
    dragging_ = true;
    // Keeps the offset at which the knob was grabbed; y stays where it is.
    start_drag(false, rt::Rect{left_, y, left_ + length_, y});
  };
  on_release = [this] { release(); };
  on_release_outside = [this] { release(); };
}

void Slider::place_at(const rt::Value& percent) {
  const double p = percent.number();
  x = std::isnan(p) ? left_ : std::clamp(left_ + length_ * p / 100, left_, left_ + length_);
}

int Slider::percent() const { return static_cast<int>(std::floor((x - left_) * 100 / length_ + 0.5)); }

void Slider::release() {
  if (!dragging_) return;
  dragging_ = false;
  stop_drag();
  if (on_commit) on_commit(percent());
}

}  // namespace orvik::ui
