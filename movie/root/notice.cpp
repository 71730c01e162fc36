// Notice: the line, its queue and its fade.
#include "movie/root/notice.h"

#include <algorithm>

namespace orvik::movie {

namespace {

constexpr double kLeft = 60, kTop = 6, kWidth = 680, kHeight = 28;

}  // namespace

Notice::Notice(rt::Stage& stage) : stage_(stage) {
  // A dark band with a gold rule above and below, like the game's other plaques.
  auto* band = create<rt::Clip>("band", 1);
  band->graphics().rect({kLeft, kTop, kLeft + kWidth, kTop + kHeight}, 0x1E1206, 85);
  band->graphics().rect({kLeft, kTop, kLeft + kWidth, kTop + 1.5}, 0xD9A93A);
  band->graphics().rect({kLeft, kTop + kHeight - 1.5, kLeft + kWidth, kTop + kHeight}, 0xD9A93A);
  text_ = create<rt::TextField>("notice_text", 2, kWidth - 16, kHeight,
                                rt::TextStyle{.size = 15, .color = 0xFFE9A8, .align = rt::Align::Center});
  text_->x = kLeft + 8;
  text_->y = kTop + 4;
  visible = false;
  on_enter_frame = [this] { tick(); };
}

void Notice::show(const std::string& text) {
  showing_ = text;
  text_->set_text(text);
  left_ = kNoticeTicks + kNoticeFadeTicks;
  alpha = 100;
  visible = true;
}

void Notice::tick() {
  const rt::Value sent = stage_.var(kStoreAlertVar);
  if (!sent.is_unset()) {
    const std::string text = sent.text();
    stage_.set_var(kStoreAlertVar, rt::Value());
    // The same trouble again (five saves of one pause menu) keeps its line up, not five lines.
    if (text == showing_ && left_ > 0) {
      left_ = kNoticeTicks + kNoticeFadeTicks;
      alpha = 100;
    } else if (!text.empty() && std::find(waiting_.begin(), waiting_.end(), text) == waiting_.end()) {
      waiting_.push_back(text);
    }
  }
  if (left_ > 0 && --left_ < kNoticeFadeTicks) alpha = 100.0 * left_ / kNoticeFadeTicks;
  if (left_ == 0) {
    showing_.clear();
    visible = false;
    if (!waiting_.empty()) {
      show(waiting_.front());
      waiting_.pop_front();
    }
  }
}

}  // namespace orvik::movie
