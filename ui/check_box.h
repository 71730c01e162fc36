// CheckBox: the house check box — a two-frame box (1 checked, 2 unchecked) that flips on a click and tells its owner.
#pragma once

#include <functional>

#include "runtime/clip.h"

namespace orvik::ui {

class CheckBox : public rt::Clip {
 public:
  static constexpr double kSize = 27;

  // `click_sound` plays when the box is pressed.
  explicit CheckBox(rt::Handler click_sound);

  rt::Handler onCheck, onUncheck;

  bool checked() const { return current_frame() == 1; }
  // Shows the state without calling back (the screen matching the box to a setting).
  void show_checked(bool checked) { goto_and_stop(checked ? 1 : 2); }

 private:
  void flip();
};

}  // namespace orvik::ui
