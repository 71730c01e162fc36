// PointerShape: a hand over buttons.
#include "host/pointer_shape.h"

namespace orvik::host {

void PointerShape::update(const rt::Stage& stage) {
  // The tick has just looked for the button under the pointer: no second walk of the tree.
  const bool hand = stage.hovered() != nullptr;
  if (hand == hand_) return;
  hand_ = hand;
  show_hand_(hand);
}

}  // namespace orvik::host
