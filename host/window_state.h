// WindowState: the screen-mode requests, the Escape poll, focus and the right button — all the
// host tells the movie about the window, as one-shot "true" flags on the root.
#pragma once

#include <functional>
#include <string>

namespace orvik::host {

// What the window-state timer asks of the real window (or of the driver's stand-in).
class Display {
 public:
  virtual ~Display() = default;
  virtual void show_windowed() = 0;
  virtual void show_fullscreen() = 0;
  virtual void minimise() = 0;
  virtual void restore() = 0;
};

class WindowState {
 public:
  using SetVariable = std::function<void(const std::string& name, const std::string& value)>;
  explicit WindowState(SetVariable set) : set_(std::move(set)) {}

  // Set by commands; applied by the next timer tick, never inside the command.
  void request_fullscreen() { fullscreen_request_ = true; }
  void request_windowed() { windowed_request_ = true; }
  bool fullscreen_requested() const { return fullscreen_request_; }
  bool windowed_requested() const { return windowed_request_; }

  // The 10 ms timer: the windowed request first, then the full-screen one, so both together end
  // in full screen.
  void timer_tick(Display& display);
  // An Escape press arrived as a key event (not a key repeat). A tap shorter than the poll's
  // period is released before the poll looks, so the press is kept for the next poll.
  void escape_pressed() { escape_press_ = true; }
  // The 40 ms key poll, run only while the game has the focus: one escape_downed per press,
  // whether the key is still down or was pressed and released since the last poll.
  void key_poll(bool escape_down);

  void focus_lost(Display& display);  // another program took over: tell the movie, minimise
  void focus_gained();
  void minimised();
  void restored(Display& display);
  void right_button(bool down);

 private:
  void deactivated();

  SetVariable set_;
  bool fullscreen_request_ = false;
  bool windowed_request_ = false;
  bool escape_latch_ = false;  // the key was down at the last poll
  bool escape_press_ = false;  // a press came since the last poll
};

}  // namespace orvik::host
