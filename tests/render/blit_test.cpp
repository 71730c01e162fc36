// Pictures put on the frame without Cairo: what Cairo would have drawn, within the rectangle asked.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "render/blit.h"

using namespace orvik;

namespace {

// A soft-edged disc on a clear ground, half see-through in a band: every kind of pixel.
cairo_surface_t* picture(cairo_format_t format) {
  cairo_surface_t* s = cairo_image_surface_create(format, 37, 29);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.2, 0.3, 0.8);
  if (format == CAIRO_FORMAT_RGB24) cairo_paint(cr);
  cairo_arc(cr, 18, 14, 12.5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.9, 0.6, 0.1, 1);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 10, 37, 6);
  cairo_set_source_rgba(cr, 0.1, 0.7, 0.4, 0.5);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// A frame with something on it already.
cairo_surface_t* frame(cairo_format_t format) {
  cairo_surface_t* s = cairo_image_surface_create(format, 64, 48);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, 48);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.1, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.8, 0.9);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace

TEST(BlitTest, PutsWhatCairoPaintsAndNothingOutsideTheRectangle) {
  struct Case {
    const char* what;
    cairo_format_t picture, target;
    double alpha, brightness;
  };
  const Case cases[] = {
      {"plain", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, 1, 1},
      {"fading", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, 0.45, 1},
      // Alphas Cairo takes to 8 bits otherwise than rounding would (76 for 0.3, not 77).
      {"faded to 30 %", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, 0.3, 1},
      {"brightened a little, as a pulse does", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, 1, 1.042},
      {"brightened", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, 1, 1.4},
      {"brightened twice over, fading", CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_ARGB32, 0.7, 2.5},
      {"an opaque picture", CAIRO_FORMAT_RGB24, CAIRO_FORMAT_RGB24, 1, 1},
  };
  const render::PixelRect within{13, 9, 41, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* src = picture(c.picture);
    cairo_surface_t* ours = frame(c.target);
    cairo_surface_t* theirs = frame(c.target);
    ASSERT_TRUE(render::blit(src, 10, 7, ours, within, c.alpha, c.brightness));
    // Cairo, as the renderer draws it: over the frame, then added onto itself to brighten.
    cairo_t* cr = cairo_create(theirs);
    cairo_rectangle(cr, within.x0, within.y0, within.x1 - within.x0, within.y1 - within.y0);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, 10, 7);
    cairo_paint_with_alpha(cr, c.alpha);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (double extra = c.brightness - 1; extra > 0.001; extra -= 1) cairo_paint_with_alpha(cr, std::min(extra, 1.0) * c.alpha);
    cairo_destroy(cr);
    cairo_surface_flush(ours);
    cairo_surface_flush(theirs);
    int most = 0, changed = 0, outside = 0;
    cairo_surface_t* before = frame(c.target);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const auto px = [&](cairo_surface_t* s) {
          return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
        };
        const uint32_t a = px(ours), b = px(theirs), o = px(before);
        const bool in = x >= within.x0 && x < within.x1 && y >= within.y0 && y < within.y1;
        // RGB24 leaves the top byte undefined: compare the colour.
        const int channels = c.target == CAIRO_FORMAT_RGB24 ? 3 : 4;
        for (int k = 0; k < channels; ++k) {
          const int d = std::abs(static_cast<int>((a >> (8 * k)) & 0xFF) - static_cast<int>((b >> (8 * k)) & 0xFF));
          most = std::max(most, d);
        }
        if (((a ^ o) & 0xFFFFFF) != 0) (in ? changed : outside)++;
      }
    }
    // The same to the bit: a frame drawn in parts must equal one drawn whole through Cairo.
    EXPECT_EQ(most, 0);
    EXPECT_GT(changed, 300);
    EXPECT_EQ(outside, 0);
    // Four pixels at a time, where eight at a time is what ran: the same to the bit.
    cairo_surface_t* narrow = frame(c.target);
    ASSERT_TRUE(render::blit(src, 10, 7, narrow, within, c.alpha, c.brightness, true));
    cairo_surface_flush(narrow);
    const int stride = cairo_image_surface_get_stride(ours);
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(ours), cairo_image_surface_get_data(narrow),
                             static_cast<size_t>(stride) * 48));
    for (cairo_surface_t* s : {src, ours, theirs, before, narrow}) cairo_surface_destroy(s);
  }
}

TEST(BlitTest, LeavesDarkeningToCairo) {
  cairo_surface_t* src = picture(CAIRO_FORMAT_ARGB32);
  cairo_surface_t* target = frame(CAIRO_FORMAT_RGB24);
  EXPECT_FALSE(render::blit(src, 0, 0, target, {0, 0, 64, 48}, 1, 0.6));
  cairo_surface_destroy(src);
  cairo_surface_destroy(target);
}
