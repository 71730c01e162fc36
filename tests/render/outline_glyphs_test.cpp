// Outlines round text from each glyph's kept mask, against stroking the whole layout's path.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/outline_glyphs.h"

using namespace orvik;

namespace {

struct Text {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  Text(const std::string& text, const char* font) {
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, opts);
    cairo_font_options_destroy(opts);
    layout = pango_layout_new(context);
    PangoFontDescription* d = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, text.c_str(), -1);
  }
  ~Text() {
    g_object_unref(layout);
    g_object_unref(context);
  }
};

// The outline alone, drawn at `scale` from (x, y) on a clear A8 picture: by the kept masks, or
// by stroking the layout's path.
cairo_surface_t* outline(PangoLayout* l, double scale, double x, double y, double width, render::OutlineGlyphs* masks,
                         bool* painted = nullptr) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 420, 140);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  const bool done = masks && masks->paint(cr, l, x, y, width);
  if (painted) *painted = done;
  if (!masks) {
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, l);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

struct Difference {
  int most = 0;       // the largest, 0..255
  double share = 0;   // of the inked pixels, those more than 16 apart
  int inked = 0;
};

Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
  Difference d;
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const uint8_t* pa = cairo_image_surface_get_data(a);
  const uint8_t* pb = cairo_image_surface_get_data(b);
  int apart = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int va = pa[y * stride + x], vb = pb[y * stride + x];
      if (va || vb) ++d.inked;
      d.most = std::max(d.most, std::abs(va - vb));
      if (std::abs(va - vb) > 16) ++apart;
    }
  }
  d.share = d.inked ? static_cast<double>(apart) / d.inked : 0;
  return d;
}

}  // namespace

TEST(OutlineGlyphsTest, MatchesTheStrokedPathAtEveryScaleAndPlace) {
  struct Case {
    const char* text;
    const char* font;
    double scale, x, y, width;
  } cases[] = {
      {"+1250", "DejaVu Sans Bold 28px", 1.0, 2, 2, 3},
      {"12345 ОЧКИ", "DejaVu Sans Bold 20px", 1.8, 2.3, 2.7, 3},
      {"Приключение", "DejaVu Sans Bold 22px", 1.37, 0.6, 1.1, 2.8},
      {"2 X КОМБО", "DejaVu Serif Bold 24px", 2.6, 3, 2, 7},
      {"Ходов нет!", "DejaVu Sans Bold 16px", 3.6, 1.2, 0.4, 4.4},
  };
  render::OutlineGlyphs masks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text t(c.text, c.font);
    bool painted = false;
    cairo_surface_t* kept = outline(t.layout, c.scale, c.x, c.y, c.width, &masks, &painted);
    cairo_surface_t* stroked = outline(t.layout, c.scale, c.x, c.y, c.width, nullptr);
    ASSERT_TRUE(painted);
    const Difference d = compare(kept, stroked);
    // The same outline, give or take the antialiasing where two glyphs' outlines meet and the
    // quarter pixel a glyph's origin is rounded to (up to 80 of 255 at an edge pixel, on up to a
    // tenth of them). Half a pixel off makes edge pixels 128 apart, an outline a fifth too thin
    // 137-255.
    EXPECT_GT(d.inked, 500);
    EXPECT_LE(d.most, 96);
    EXPECT_LT(d.share, 0.15);
    // Drawn again, nothing new is stroked.
    const size_t before = masks.size();
    cairo_surface_destroy(outline(t.layout, c.scale, c.x, c.y, c.width, &masks));
    EXPECT_EQ(masks.size(), before);
    cairo_surface_destroy(kept);
    cairo_surface_destroy(stroked);
  }
}

TEST(OutlineGlyphsTest, LeavesTurnedTextAndGlyphsNotInTheFontToTheStroke) {
  render::OutlineGlyphs masks;
  Text known("Назад", "DejaVu Sans Bold 20px");
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 200, 200);
  cairo_t* cr = cairo_create(s);
  cairo_rotate(cr, 0.3);
  EXPECT_FALSE(masks.paint(cr, known.layout, 2, 2, 3));
  cairo_identity_matrix(cr);
  cairo_scale(cr, -1, 1);
  EXPECT_FALSE(masks.paint(cr, known.layout, 2, 2, 3));
  // A character no font here has (from Unicode's private use area): Pango draws it as a box.
  Text unknown("A\xEE\x80\x80", "DejaVu Sans Bold 20px");
  cairo_identity_matrix(cr);
  EXPECT_FALSE(masks.paint(cr, unknown.layout, 2, 2, 3));
  EXPECT_EQ(masks.size(), 0u);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
