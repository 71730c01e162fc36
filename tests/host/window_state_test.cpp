// Escape poll, focus flags and the right button.
#include "host/window_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvik::host;

namespace {

struct NullDisplay : Display {
  int minimised = 0, restored = 0;
  void show_windowed() override {}
  void show_fullscreen() override {}
  void minimise() override { ++minimised; }
  void restore() override { ++restored; }
};

}  // namespace

TEST(WindowState, EscapeIsReportedOncePerPress) {
  std::vector<std::string> set;
  WindowState w([&](const std::string& n, const std::string& v) { set.push_back(n + "=" + v); });
  // Held for five polls, released, pressed again.
  for (bool down : {true, true, true, true, true, false, false, true, true}) w.key_poll(down);
  EXPECT_EQ(set, (std::vector<std::string>{"escape_downed=true", "escape_downed=true"}));
}

// Taps quicker than the poll: pressed and released between two polls, each still counts once;
// a press seen both as an event and as held counts once; a press before a focus loss is dropped.
TEST(WindowState, QuickTapsBetweenPollsAreReportedOnce) {
  std::vector<std::string> set;
  NullDisplay d;
  WindowState w([&](const std::string& n, const std::string& v) { set.push_back(n + "=" + v); });
  w.escape_pressed();
  w.key_poll(false);  // a 12 ms tap: up again before the poll
  w.key_poll(false);
  EXPECT_EQ(set.size(), 1u);
  w.escape_pressed();
  w.key_poll(true);  // pressed and still held
  w.key_poll(true);
  EXPECT_EQ(set.size(), 2u);
  w.escape_pressed();
  w.key_poll(true);  // released and pressed again between two polls that saw it held
  EXPECT_EQ(set.size(), 3u);
  w.key_poll(false);
  w.escape_pressed();
  w.focus_lost(d);
  set.clear();
  w.focus_gained();
  w.key_poll(false);
  EXPECT_EQ(set, (std::vector<std::string>{"resumeMusic=true"}));
}

TEST(WindowState, FocusAndRightButtonFlags) {
  std::vector<std::string> set;
  NullDisplay d;
  WindowState w([&](const std::string& n, const std::string& v) { set.push_back(n + "=" + v); });
  w.focus_lost(d);
  EXPECT_EQ(set, (std::vector<std::string>{"deactivated=true", "pauseMusic=true"}));
  EXPECT_EQ(d.minimised, 1);
  set.clear();
  w.minimised();
  w.restored(d);
  w.focus_gained();
  EXPECT_EQ(set, (std::vector<std::string>{"deactivated=true", "pauseMusic=true", "resumeMusic=true", "resumeMusic=true"}));
  EXPECT_EQ(d.restored, 1);
  set.clear();
  w.right_button(true);
  w.right_button(false);
  EXPECT_EQ(set, (std::vector<std::string>{"RMouseDown=true", "RMouseUp=true"}));
}
