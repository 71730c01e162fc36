// Screen: the game window and how the stage reaches it — Cairo draws the stage at the window's
// real pixel size into a streaming texture, so full screen stays sharp.
#pragma once

#include <SDL.h>

#include <string>

#include "render/renderer.h"

namespace orvik::host {

class Screen {
 public:
  // Opens an 800x600 window (or desktop full screen). Throws std::runtime_error with SDL's reason.
  Screen(const std::string& title, bool fullscreen);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void draw(render::Renderer& renderer, rt::Stage& stage);
  void set_fullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // A window point (in SDL's window units) on the stage; points in the letterbox bars are moved
  // to the stage's nearest edge.
  rt::Point to_stage(int wx, int wy) const;
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  bool fullscreen_ = false;
};

}  // namespace orvik::host
