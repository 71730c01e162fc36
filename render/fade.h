// ScreenFade: the window's short fade between screens. When the movie starts a new screen, the
// old screen's pixels are kept and drawn over the first frames of the new one with falling
// alpha; the movie's ticks know nothing of it. Snapshots never fade: only the window uses it.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "render/renderer.h"
#include "runtime/stage.h"

namespace orvik::render {

class ScreenFade {
 public:
  // Frames the old screen stays over the new one (at 25 a second, about 0.3 s), fading out.
  static constexpr int kFrames = 7;
  // Outputs larger than this keep the old screen at half size (at 3840x2160 a copy of 8 MB
  // rather than 33): under a fading blend the difference does not show.
  static constexpr long long kFullCopyPixels = 2560LL * 1440;

  ScreenFade() = default;
  ~ScreenFade();
  ScreenFade(const ScreenFade&) = delete;
  ScreenFade& operator=(const ScreenFade&) = delete;

  // Draws the stage's next frame on `target` (an RGB24 image surface of width x height, which
  // `shown` describes): only what changed, as the renderer does, or, while a fade runs, the
  // whole new frame with the old screen over it. The rectangles drawn come back as the
  // renderer's do.
  FrameUpdate draw(Renderer& renderer, cairo_surface_t* target, rt::Stage& stage, int width, int height,
                   ShownFrame& shown);
  // A fade is under way: the next frames must be drawn even if the stage stands still.
  bool active() const { return old_ != nullptr; }
  // Ends a fade at once (a new window surface, say): the copy is freed.
  void stop();

 private:
  bool started_ = false;
  uint64_t cuts_ = 0;
  cairo_surface_t* old_ = nullptr;  // the old screen, while a fade runs
  int width_ = 0, height_ = 0;
  int shrink_ = 1;  // the copy's pixels are shrink_ x shrink_ of the target's
  int step_ = 0;
};

}  // namespace orvik::render
