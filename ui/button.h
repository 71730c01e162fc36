// Button: the game's standard push button — a stretchable framed slab with a drawn caption.
// Frames: 1 normal, 2 pointer over, 3 pressed, 4 inactive; the stage switches the first three
// itself through the labels "_up", "_over" and "_down".
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::ui {

class Button : public rt::Clip {
 public:
  Button(double width, double height, const std::string& caption);

  void set_caption(const std::string& text) { caption_->set_text(text); }
  rt::TextField& caption() { return *caption_; }
  // An inactive button shows frame 4 and takes no clicks.
  void set_active(bool active);
  bool active() const { return button_enabled; }

 private:
  rt::TextField* caption_;
};

// A button at (x, y), top-left corner, `w` by `h`.
Button* make_button(rt::Clip& parent, const std::string& name, int depth, double x, double y, double w, double h,
                    const std::string& caption);

}  // namespace orvik::ui
