// Button: look and caption.
#include "ui/button.h"

#include "ui/style.h"

namespace orvik::ui {

// Lays a centred caption over a stretched four-frame clip. The labels tie frames 1 to 3 to the
// pointer states, while set_active() moves to frame 4 and back and recolours the caption to match.
Button::Button(double width, double height, const std::string& caption) : rt::Clip(4) {
  symbol = "button";
  art_size = rt::Point{width, height};
  hit_area = rt::Rect{0, 0, width, height};
  add_label("_up", 1);
  add_label("_over", 2);
  add_label("_down", 3);
  rt::TextStyle st = kButtonCaption;
  // A low button shrinks its caption: at height 40 the size is at most 18.
  st.size = std::min(st.size, height * 0.45);
  st.align = rt::Align::Center;
  caption_ = create<rt::TextField>("caption", 1, width, height, st);
  // Centres a line taken as 1.3 times the size, then lifts it by 2: height 40 and size 18 give
  // 6.3.
  caption_->y = (height - st.size * 1.3) / 2 - 2;
  caption_->set_text(caption);
}

void Button::set_active(bool active) {
  button_enabled = active;
  goto_and_stop(active ? 1 : 4);
  caption_->style.color = active ? kButtonCaption.color : kButtonCaptionInactive;
}

Button* make_button(rt::Clip& parent, const std::string& name, int depth, double x, double y, double w, double h,
                    const std::string& caption) {
  auto* b = parent.create<Button>(name, depth, w, h, caption);
  b->x = x;
  b->y = y;
  return b;
}

}  // namespace orvik::ui
