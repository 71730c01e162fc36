// The pointer's shape: a hand over what a click would press, the arrow elsewhere.
#include "host/pointer_shape.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvik;

TEST(PointerShape, AHandOverButtonsOnlyAndOnlyOnAChange) {
  rt::Stage stage;
  stage.set_root(std::make_shared<rt::Clip>());
  auto* button = stage.root().create<rt::Clip>("button", 1);
  button->hit_area = rt::Rect{100, 100, 200, 140};
  button->on_release = [] {};

  std::vector<bool> shown;
  host::PointerShape shape([&](bool hand) { shown.push_back(hand); });
  auto at = [&](double x, double y) {
    stage.push_input(rt::InputEvent::move(x, y));
    stage.tick();
    shape.update(stage);
  };
  at(10, 10);    // nothing there: the arrow it already is
  at(120, 120);  // over the button
  at(130, 120);  // still over it: no change asked
  at(300, 300);  // off it
  button->button_enabled = false;
  at(120, 120);  // a disabled button is no place for a hand
  button->button_enabled = true;
  at(121, 120);
  button->remove();  // taken off under the pointer: the arrow again
  at(122, 120);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}
