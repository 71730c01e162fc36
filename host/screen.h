// Screen: the game window and how the stage reaches it — Cairo draws the stage at the window's
// real pixel size straight into the window's own surface, only where the picture changed, and
// only those rectangles go to the display.
#pragma once

#include <SDL.h>

#include <string>

#include "render/fade.h"
#include "render/renderer.h"

namespace orvik::host {

class Screen {
 public:
  // Opens an 800x600 window (or desktop full screen). Throws std::runtime_error with SDL's reason.
  Screen(const std::string& title, bool fullscreen);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Draws what changed since the last frame and presents it; `whole_window` presents all of the
  // window (it was uncovered) and draws everything again. False when nothing had changed.
  bool draw(render::Renderer& renderer, rt::Stage& stage, bool whole_window = false);
  // Art for the frame is still being rasterised: draw again on the next tick, even if the stage
  // stands still.
  bool pending() const { return pending_; }
  // A fade between screens is under way: draw on every tick until it ends.
  bool fading() const { return fade_.active(); }
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // A window point (in SDL's window units) on the stage; points in the letterbox bars are moved
  // to the stage's nearest edge.
  rt::Point to_stage(int wx, int wy) const;
  SDL_Window* window() const { return window_; }

 private:
  // Points Cairo at the window's surface (again, after the window changed size).
  bool attach();
  void release();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // the window's, not ours
  void* pixels_ = nullptr;           // its pixels when Cairo was pointed at them
  SDL_Surface* buffer_ = nullptr;    // ours, when the window's pixels are not Cairo's format
  cairo_surface_t* target_ = nullptr;
  int width_ = 0, height_ = 0;
  render::ShownFrame shown_;
  render::ScreenFade fade_;
  bool pending_ = false;
  bool started_ = false;
  bool fullscreen_ = false;
};

}  // namespace orvik::host
