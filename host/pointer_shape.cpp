// PointerShape: a hand over buttons.
#include "host/pointer_shape.h"

namespace orvik::host {

void PointerShape::update(const rt::Stage& stage) {
  const bool hand = stage.button_at(stage.pointer()) != nullptr;
  if (hand == hand_) return;
  hand_ = hand;
  show_hand_(hand);
}

}  // namespace orvik::host
