// WindowState: requests, Escape latch and focus flags.
#include "host/window_state.h"

namespace orvik::host {

void WindowState::timer_tick(Display& display) {
  if (windowed_request_) {
    windowed_request_ = false;
    display.show_windowed();
  }
  if (fullscreen_request_) {
    fullscreen_request_ = false;
    display.show_fullscreen();
  }
}

void WindowState::key_poll(bool escape_down) {
  // A press since the last poll is a new press even when the key was down then too: it must
  // have been released in between.
  if (escape_press_ || (escape_down && !escape_latch_)) set_("escape_downed", "true");
  escape_press_ = false;
  escape_latch_ = escape_down;
}

void WindowState::deactivated() {
  set_("deactivated", "true");
  set_("pauseMusic", "true");
}

void WindowState::focus_lost(Display& display) {
  escape_press_ = false;  // the poll stops while the focus is away; a press from before is stale
  deactivated();
  display.minimise();
}

void WindowState::focus_gained() { set_("resumeMusic", "true"); }

void WindowState::minimised() { deactivated(); }

void WindowState::restored(Display& display) {
  display.restore();
  set_("resumeMusic", "true");
}

void WindowState::right_button(bool down) { set_(down ? "RMouseDown" : "RMouseUp", "true"); }

}  // namespace orvik::host
