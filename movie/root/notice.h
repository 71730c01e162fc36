// Notice: a small line at the top of the stage that shows what the host reports while the game
// runs (a save that failed), for a few seconds, over every screen, then fades.
#pragma once

#include <deque>
#include <string>

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::movie {

// The root variable the host puts a notice in; the line takes it and clears it.
inline constexpr const char* kStoreAlertVar = "store_alert";
// Ticks a notice stays at full strength, and the ticks of its fade.
inline constexpr int kNoticeTicks = 8 * rt::kTicksPerSecond;
inline constexpr int kNoticeFadeTicks = rt::kTicksPerSecond;

class Notice : public rt::Clip {
 public:
  explicit Notice(rt::Stage& stage);

  const std::string& showing() const { return showing_; }

 private:
  void tick();
  void show(const std::string& text);

  rt::Stage& stage_;
  rt::TextField* text_ = nullptr;
  std::string showing_;
  std::deque<std::string> waiting_;
  int left_ = 0;  // ticks until the line is gone
};

}  // namespace orvik::movie
