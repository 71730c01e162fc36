// TextPainter: lays out and draws text fields with Pango (DejaVu fonts, Cyrillic included).
#pragma once

#include <cairo.h>

#include "render/outline_glyphs.h"
#include "runtime/text_field.h"

typedef struct _PangoContext PangoContext;

namespace orvik::render {

class TextPainter {
 public:
  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws the field in the current user space of `cr` (the field's own coordinates).
  // `alpha` is 0..1, `blink_on` shows the caret of a focused editable field. Upright text is
  // drawn from a raster of the field kept with it, unless `keep` is false (the caller keeps what
  // it drew instead).
  void draw(cairo_t* cr, rt::TextField& field, double alpha, bool blink_on, bool keep = true);
  // Where draw() may paint, in the field's own coordinates: its box, and the caret when it shows.
  rt::Rect extent(rt::TextField& field, bool blink_on);

 private:
  struct Layout;
  // The field's layout, made again when its text or style changed; nullptr when nothing shows.
  Layout* prepare(rt::TextField& field, bool caret);

  PangoContext* context_ = nullptr;
  OutlineGlyphs outlines_;
};

}  // namespace orvik::render
