// Screen: window, texture upload and the window-to-stage mapping.
#include "host/screen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace orvik::host {

Screen::Screen(const std::string& title, bool fullscreen) : fullscreen_(fullscreen) {
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;  // a fixed-size window, as the game has always had
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // Cairo draws every frame at the output's own size, so the renderer only copies it one to one:
  // SDL's software renderer does that as fast as a GL one, without loading a GL driver (on a
  // machine without a GPU, Mesa's llvmpipe alone costs some 80 MB).
  // The window's own surface then goes straight to X (shared memory), not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot create the renderer: " + why);
  }
}

Screen::~Screen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

void Screen::set_fullscreen(bool on) {
  // A request for the mode in force still goes through: it re-applies the mode.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(window_, 800, 600);
  } else {
    std::fprintf(stderr, "orvik: cannot switch the screen mode: %s\n", SDL_GetError());
  }
}

void Screen::draw(render::Renderer& renderer, rt::Stage& stage) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  if (w <= 0 || h <= 0) return;
  if (!texture_ || w != tex_w_ || h != tex_h_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return;
    tex_w_ = w;
    tex_h_ = h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  cairo_surface_t* surf =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, pitch);
  cairo_t* cr = cairo_create(surf);
  renderer.draw(cr, stage, w, h);
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  SDL_UnlockTexture(texture_);
  SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdl_);
}

rt::Point Screen::to_stage(int wx, int wy) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const rt::Matrix m = render::Renderer::stage_to_output(ww, wh);
  const rt::Point p = m.inverted().apply({static_cast<double>(wx), static_cast<double>(wy)});
  return {std::clamp(p.x, 0.0, rt::kStageWidth), std::clamp(p.y, 0.0, rt::kStageHeight)};
}

}  // namespace orvik::host
