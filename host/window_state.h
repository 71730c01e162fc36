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
  // The 40 ms key poll, run only while the game has the focus: one escape_downed per press.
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
  bool escape_latch_ = false;
};

}  // namespace orvik::host
