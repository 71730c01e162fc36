// The lesson's two panels over the whole stage: the pause panel (a label and the resume button)
// and the closing panel (the end text and the button that goes on). Each lies on a veil that
// takes every click meant for what is under it.
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"
#include "ui/button.h"

namespace orvik::lessons {

class LessonPlaque : public rt::Clip {
 public:
  enum class Kind { Pause = 1, Closing = 2 };
  // Its own coordinates are stage coordinates: place it at the stage's origin.
  LessonPlaque(Kind kind, const std::string& caption);

  rt::TextField& label() const { return *label_; }
  // Sets the text, in a smaller size when it would not fit in three lines.
  void set_text(const std::string& text);
  ui::Button& button() const { return *button_; }

 private:
  rt::TextField* label_;
  ui::Button* button_;
  double base_size_ = 0;
};

}  // namespace orvik::lessons
