// PointerShape: the mouse pointer turns into a hand over anything a click would press (the
// topmost enabled button under it), and back into the arrow elsewhere.
#pragma once

#include <functional>

#include "runtime/stage.h"

namespace orvik::host {

class PointerShape {
 public:
  // `show_hand(true)` asks the window for the hand, `show_hand(false)` for the arrow; it is
  // called only when the shape must change.
  explicit PointerShape(std::function<void(bool hand)> show_hand) : show_hand_(std::move(show_hand)) {}

  // After a tick: the shape for where the pointer stands now.
  void update(const rt::Stage& stage);

 private:
  std::function<void(bool hand)> show_hand_;
  bool hand_ = false;
};

}  // namespace orvik::host
