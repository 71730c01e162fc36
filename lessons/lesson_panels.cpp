// LessonPlaque: the veil, the picture, the text and the button.
#include "lessons/lesson_panels.h"

#include <algorithm>

#include "runtime/stage.h"
#include "ui/style.h"

namespace orvik::lessons {
namespace {

// Builds a full-stage panel from a veil, a text field and a button, with boxes and text size
// chosen by the panel's kind. The constructor records the normal text size, which later text
// changes start from, so shrinking never builds up.
struct PlaqueLayout {
  rt::Rect text;                                  // the label or end text
  double button_x, button_y, button_w, button_h;  // the button's box
  double text_size;
};

PlaqueLayout layout_of(LessonPlaque::Kind kind) {
  if (kind == LessonPlaque::Kind::Pause) return {{250, 222, 550, 290}, 305, 318, 190, 38, 26};
  return {{240, 222, 560, 350}, 315, 362, 170, 40, 26};
}

}  // namespace

LessonPlaque::LessonPlaque(Kind kind, const std::string& caption) {
  const PlaqueLayout l = layout_of(kind);
  auto* veil = create<rt::Clip>("back", 0);
  veil->symbol = "lesson_panel";
  veil->art_frame = static_cast<int>(kind);
  veil->hit_area = rt::Rect{0, 0, rt::kStageWidth, rt::kStageHeight};
  veil->on_release = [] {};  // takes the click, does nothing

  rt::TextStyle st = ui::kPanelTitle;
  st.size = l.text_size;
  st.align = rt::Align::Center;
  st.multiline = true;
  base_size_ = l.text_size;
  label_ = create<rt::TextField>("label", 1, l.text.width(), l.text.height(), st);
  label_->x = l.text.x0;
  label_->y = l.text.y0;

  button_ = ui::make_button(*this, "btn", 2, l.button_x, l.button_y, l.button_w, l.button_h, caption);
}

void LessonPlaque::set_text(const std::string& text) {
  constexpr long kShortText = 30;  // characters
  // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
  // skipped, so a two-byte letter counts once.
  const long chars = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  // From 31 characters on, size 26 becomes 19.5; a later short text gets 26 back.
  label_->style.size = chars > kShortText ? base_size_ * 0.75 : base_size_;
  label_->set_text(text);
}

}  // namespace orvik::lessons
