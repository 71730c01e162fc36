// CheckBox: the invisible button over the box and the flip.
#include "ui/check_box.h"

namespace orvik::ui {

CheckBox::CheckBox(rt::Handler click_sound) : rt::Clip(2) {
  symbol = "menu_check_box";
  auto* btn = create<rt::Clip>("btn", 1);
  btn->hit_area = rt::Rect{0, 0, kSize, kSize};
  btn->on_press = std::move(click_sound);
  btn->on_release = [this] { flip(); };
}

void CheckBox::flip() {
  // The owner hears of the change before the box shows it.
  if (checked()) {
    if (rt::Handler h = onUncheck) h();
    goto_and_stop(2);
  } else {
    if (rt::Handler h = onCheck) h();
    goto_and_stop(1);
  }
}

}  // namespace orvik::ui
