// Screen: window, drawing into its surface, presenting the changed rectangles, and the
// window-to-stage mapping.
#include "host/screen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace orvik::host {
namespace {

// Cairo's RGB24 is 32-bit pixels, x8r8g8b8 in native order: SDL calls that RGB888 (and ARGB8888
// has the same layout, its top byte unused here).
bool cairo_can_draw_in(const SDL_Surface* s) {
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

Screen::Screen(const std::string& title, bool fullscreen) : fullscreen_(fullscreen) {
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;  // a fixed-size window, as the game has always had
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // Cairo draws every frame at the output's own size straight into the window's surface, which
  // goes to X through shared memory: no texture, no GL driver (on a machine without a GPU, Mesa's
  // llvmpipe alone costs some 80 MB) and no copy of the frame in between.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!attach()) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot draw in the window: " + why);
  }
}

Screen::~Screen() {
  release();
  if (window_) SDL_DestroyWindow(window_);
}

void Screen::release() {
  if (target_) cairo_surface_destroy(target_);
  target_ = nullptr;
  if (buffer_) SDL_FreeSurface(buffer_);
  buffer_ = nullptr;
  surface_ = nullptr;
  pixels_ = nullptr;
}

bool Screen::attach() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return false;
  if (s == surface_ && s->pixels == pixels_ && s->w == width_ && s->h == height_ && target_) return true;
  release();
  fade_.stop();
  surface_ = s;
  pixels_ = s->pixels;
  width_ = s->w;
  height_ = s->h;
  shown_.forget();
  if (width_ <= 0 || height_ <= 0) return true;
  if (cairo_can_draw_in(s) && !SDL_MUSTLOCK(s)) {
    target_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels), CAIRO_FORMAT_RGB24, width_,
                                                  height_, s->pitch);
  } else {
    // Another pixel format (a 16-bit display, say): draw into our own buffer and let SDL convert
    // the changed rectangles.
    buffer_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (!buffer_) return false;
    SDL_SetSurfaceBlendMode(buffer_, SDL_BLENDMODE_NONE);
    target_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(buffer_->pixels), CAIRO_FORMAT_RGB24,
                                                  width_, height_, buffer_->pitch);
  }
  if (cairo_surface_status(target_) != CAIRO_STATUS_SUCCESS) {
    SDL_SetError("Cairo cannot use the window's pixels");
    release();
    return false;
  }
  return true;
}

void Screen::set_fullscreen(bool on) {
  // A request for the mode in force still goes through: it re-applies the mode.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(window_, 800, 600);
  } else {
    std::fprintf(stderr, "orvik: cannot switch the screen mode: %s\n", SDL_GetError());
  }
  // The window's surface goes with its old size: the next frame is drawn whole.
  shown_.forget();
}

bool Screen::draw(render::Renderer& renderer, rt::Stage& stage, bool whole_window) {
  if (!attach() || !target_) return false;
  renderer.art().set_budget(render::ArtCache::budget_for_output(width_, height_));
  if (whole_window) shown_.forget();
  if (SDL_MUSTLOCK(surface_) && !buffer_) SDL_LockSurface(surface_);
  // Only what changed, or after a screen change the new screen under the old one fading out.
  const render::FrameUpdate update = fade_.draw(renderer, target_, stage, width_, height_, shown_);
  cairo_surface_flush(target_);
  if (SDL_MUSTLOCK(surface_) && !buffer_) SDL_UnlockSurface(surface_);
  pending_ = update.waiting || update.provisional || update.settling;
  if (!started_ && !pending_) {
    // Once the first logo is on screen, every symbol's frame bounds are worked out on the art
    // workers while the logos show (not before: the logo's own art comes first).
    renderer.art().prefetch_bounds();
    started_ = true;
  }
  if (update.rects.empty()) {
    if (whole_window) SDL_UpdateWindowSurface(window_);
    return false;
  }
  std::vector<SDL_Rect> rects;
  rects.reserve(update.rects.size());
  for (const auto& r : update.rects) {
    SDL_Rect sr{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    if (buffer_) SDL_BlitSurface(buffer_, &sr, surface_, &sr);
    rects.push_back(sr);
  }
  if (whole_window) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  return true;
}

rt::Point Screen::to_stage(int wx, int wy) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const rt::Matrix m = render::Renderer::stage_to_output(ww, wh);
  const rt::Point p = m.inverted().apply({static_cast<double>(wx), static_cast<double>(wy)});
  return {std::clamp(p.x, 0.0, rt::kStageWidth), std::clamp(p.y, 0.0, rt::kStageHeight)};
}

}  // namespace orvik::host
