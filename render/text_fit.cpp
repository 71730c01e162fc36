// TextFit: a Pango layout set up as TextPainter's (same font map, unhinted metrics, 72 dpi, the
// same gutter and wrapping), measured instead of drawn.
#include "render/text_fit.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace orvik::render {
namespace {

constexpr double kGutter = 2;  // as TextPainter's

PangoContext* context() {
  static PangoContext* c = [] {
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(ctx, 72);
    return ctx;
  }();
  return c;
}

}  // namespace

void set_layout_font(PangoLayout* layout, const rt::TextStyle& style) {
  PangoFontDescription* fd = pango_font_description_new();
  pango_font_description_set_family(fd, style.font.c_str());
  pango_font_description_set_absolute_size(fd, style.size * PANGO_SCALE);
  pango_font_description_set_weight(fd, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
}

TextExtent measure_text(const rt::TextField& field) {
  const std::string text = field.text();
  if (text.empty()) return {};
  PangoLayout* l = pango_layout_new(context());
  set_layout_font(l, field.style);
  const double inner_w = std::max(1.0, field.box_width - 2 * kGutter);
  pango_layout_set_width(l, field.style.multiline ? static_cast<int>(inner_w * PANGO_SCALE) : -1);
  pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_single_paragraph_mode(l, !field.style.multiline);
  pango_layout_set_text(l, text.c_str(), static_cast<int>(text.size()));
  PangoRectangle logical;
  pango_layout_get_extents(l, nullptr, &logical);
  g_object_unref(l);
  return {kGutter + (logical.x + logical.width) / static_cast<double>(PANGO_SCALE),
          kGutter + (logical.y + logical.height) / static_cast<double>(PANGO_SCALE)};
}

bool text_fits(const rt::TextField& field) {
  const TextExtent e = measure_text(field);
  // Half a pixel of slack: a text that ends on the box's edge is whole.
  return e.width <= field.box_width + 0.5 && e.height <= field.box_height + 0.5;
}

}  // namespace orvik::render
