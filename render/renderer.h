// Renderer: draws a stage's clip tree with Cairo at any output size, the 800x600 stage scaled to
// fit and centred with black bars, so full screen stays sharp.
#pragma once

#include <cairo.h>

#include <string>

#include "render/art_cache.h"
#include "render/text_painter.h"
#include "runtime/stage.h"

namespace orvik::render {

class Renderer {
 public:
  explicit Renderer(ArtCache& art) : art_(art) {}

  // Draws the whole stage into `cr`, whose target is width x height pixels.
  void draw(cairo_t* cr, rt::Stage& stage, int width, int height);
  // Stage coordinates to output pixels for that output size (scale, then centring offset).
  static rt::Matrix stage_to_output(int width, int height);

  // A fingerprint of everything that decides the picture: equal fingerprints draw equal frames,
  // so a still screen need not be drawn again.
  static uint64_t scene_signature(rt::Stage& stage);

  // Tells the stage how big each symbol's frames are, for width/height and hit tests.
  void provide_art_bounds(rt::Stage& stage);

  ArtCache& art() { return art_; }

 private:
  void draw_clip(cairo_t* cr, rt::Clip& clip, const rt::Matrix& parent, double alpha, double brightness);
  void draw_graphics(cairo_t* cr, const rt::Graphics& g, double alpha);
  void draw_symbol(cairo_t* cr, rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness);
  void paint_sprite(cairo_t* cr, const Sprite& sp, const rt::Matrix& m, double alpha, double brightness);

  ArtCache& art_;
  TextPainter text_;
  rt::Rect view_;  // the output area, in output pixels, for culling
  uint64_t tick_ = 0;
};

// Draws the stage into a PNG file of width x height pixels; false (with `error` set) on failure.
bool write_png(Renderer& renderer, rt::Stage& stage, const std::string& path, int width, int height,
               std::string* error = nullptr);

}  // namespace orvik::render
