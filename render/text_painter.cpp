// TextPainter: Pango layouts, cached on the field until its text or style changes.
#include "render/text_painter.h"

#include "render/art_cache.h"
#include "render/text_fit.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <string>

namespace orvik::render {
namespace {

// The gap between a field's box and its text.
constexpr double kGutter = 2;

bool same_style(const rt::TextStyle& a, const rt::TextStyle& b) {
  return a.size == b.size && a.bold == b.bold && a.align == b.align && a.multiline == b.multiline && a.font == b.font &&
         a.ellipsize == b.ellipsize;
}

bool same_look(const rt::TextStyle& a, const rt::TextStyle& b) {
  return same_style(a, b) && a.color == b.color && a.outline == b.outline && a.outline_color == b.outline_color;
}

void set_rgb(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// The text itself, with its outline, in the field's own coordinates.
// dx shifts a one-line text sideways: its alignment, or the scroll that keeps the caret in view.
void paint_layout(cairo_t* cr, PangoLayout* l, const rt::TextField& field, double alpha, double dx,
                  OutlineGlyphs& outlines) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, field.box_width, field.box_height);
  cairo_clip(cr);
  if (field.style.outline > 0) {
    set_rgb(cr, field.style.outline_color, alpha);
    if (!outlines.paint(cr, l, kGutter + dx, kGutter, field.style.outline * 2)) {
      cairo_move_to(cr, kGutter + dx, kGutter);
      pango_cairo_layout_path(cr, l);
      cairo_set_line_width(cr, field.style.outline * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
  }
  cairo_move_to(cr, kGutter + dx, kGutter);
  set_rgb(cr, field.style.color, alpha);
  pango_cairo_show_layout(cr, l);
  cairo_restore(cr);
}

}  // namespace

struct TextPainter::Layout {
  std::string text;
  rt::TextStyle style;
  double width = -1;
  PangoLayout* layout = nullptr;
  // Where a one-line text starts (its alignment, or the scroll that keeps the caret in view),
  // for the caret position it was worked out at.
  double dx = 0;
  size_t dx_caret = 0;
  // The field drawn at one device scale.
  cairo_surface_t* raster = nullptr;
  std::string raster_text;
  rt::TextStyle raster_style;
  double raster_sx = 0, raster_sy = 0;
  int raster_w = 0, raster_h = 0;
  double raster_dx = 0;
  ~Layout() {
    if (layout) g_object_unref(layout);
    if (raster) cairo_surface_destroy(raster);
  }
};

TextPainter::TextPainter() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  context_ = pango_font_map_create_context(map);
  // Layouts must not change with the output scale, or text would re-wrap in full screen.
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, opts);
  cairo_font_options_destroy(opts);
  pango_cairo_context_set_resolution(context_, 72);
}

TextPainter::~TextPainter() {
  if (context_) g_object_unref(context_);
}

TextPainter::Layout* TextPainter::prepare(rt::TextField& field, bool caret) {
  const std::string text = field.text();
  if (text.empty() && !caret) return nullptr;
  auto cache = std::static_pointer_cast<Layout>(field.render_cache);
  if (!cache) {
    cache = std::make_shared<Layout>();
    field.render_cache = cache;
  }
  const double inner_w = std::max(1.0, field.box_width - 2 * kGutter);
  const bool fresh = !cache->layout || cache->text != text || !same_style(cache->style, field.style) || cache->width != inner_w;
  if (!fresh && (!field.editable || cache->dx_caret == field.caret())) return cache.get();
  std::lock_guard glyphs(glyph_mutex());
  if (fresh) {
    if (!cache->layout) cache->layout = pango_layout_new(context_);
    PangoLayout* l = cache->layout;
    set_layout_font(l, field.style);
    // Only multi-line fields wrap; a one-line field keeps its text on one line and clips it, or
    // ends it with "…" at the box's width when its style asks (aligned by hand below, as ever).
    const bool ellipsize = field.style.ellipsize && !field.style.multiline && !field.editable;
    pango_layout_set_width(l, field.style.multiline || ellipsize ? static_cast<int>(inner_w * PANGO_SCALE) : -1);
    pango_layout_set_ellipsize(l, ellipsize ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_single_paragraph_mode(l, !field.style.multiline);
    pango_layout_set_alignment(l, ellipsize || field.style.align == rt::Align::Left ? PANGO_ALIGN_LEFT
                                  : field.style.align == rt::Align::Center       ? PANGO_ALIGN_CENTER
                                                                                 : PANGO_ALIGN_RIGHT);
    pango_layout_set_text(l, text.c_str(), static_cast<int>(text.size()));
    cache->text = text;
    cache->style = field.style;
    cache->width = inner_w;
  }
  // No pango_cairo_update_layout: with unhinted metrics the layout is the same at every scale,
  // and cairo draws the glyph outlines through the current matrix.
  // One-line fields: align by hand (the layout has no width), and scroll an editable field so
  // its caret stays in view when the text is longer than the box.
  double dx = 0;
  if (!field.style.multiline) {
    PangoLayout* l = cache->layout;
    PangoRectangle logical;
    pango_layout_get_extents(l, nullptr, &logical);
    const double text_w = logical.width / static_cast<double>(PANGO_SCALE);
    if (text_w <= inner_w) {
      if (field.style.align == rt::Align::Center) dx = (inner_w - text_w) / 2;
      if (field.style.align == rt::Align::Right) dx = inner_w - text_w;
    } else if (field.editable) {
      PangoRectangle pos;
      pango_layout_get_cursor_pos(l, static_cast<int>(std::min(field.caret(), text.size())), &pos, nullptr);
      dx = std::min(0.0, inner_w - 1 - pos.x / static_cast<double>(PANGO_SCALE));
    }
  }
  cache->dx = dx;
  cache->dx_caret = field.caret();
  return cache.get();
}

namespace {

// The caret: one unit wide, as high as the line, where the layout puts the cursor.
rt::Rect caret_box(PangoLayout* l, const rt::TextField& field, double dx) {
  PangoRectangle pos;
  const std::string text = field.text();
  pango_layout_get_cursor_pos(l, static_cast<int>(std::min(field.caret(), text.size())), &pos, nullptr);
  const double cx = kGutter + dx + pos.x / static_cast<double>(PANGO_SCALE);
  const double cy = kGutter + pos.y / static_cast<double>(PANGO_SCALE);
  return {cx, cy, cx + 1, cy + std::max(field.style.size, pos.height / static_cast<double>(PANGO_SCALE))};
}

}  // namespace

rt::Rect TextPainter::extent(rt::TextField& field, bool blink_on) {
  rt::Rect r{0, 0, field.box_width, field.box_height};
  const bool caret = blink_on && field.editable && field.focused();
  if (!caret) return r;
  Layout* cache = prepare(field, caret);
  if (!cache) return r;
  std::lock_guard glyphs(glyph_mutex());
  return r.united(caret_box(cache->layout, field, cache->dx));
}

void TextPainter::draw(cairo_t* cr, rt::TextField& field, double alpha, bool blink_on, bool keep) {
  const bool caret = blink_on && field.editable && field.focused();
  Layout* cache = prepare(field, caret);
  if (!cache) return;
  PangoLayout* l = cache->layout;
  const double dx = cache->dx;
  const std::string& text = cache->text;

  cairo_matrix_t cm;
  cairo_get_matrix(cr, &cm);
  const bool upright = cm.xy == 0 && cm.yx == 0 && cm.xx > 0 && cm.yy > 0;
  if (!text.empty()) {
    if (upright) {
      // Glyph outlines are costly to fill every frame: keep the field's pixels until its text,
      // style or scale changes.
      const int w = static_cast<int>(std::ceil(field.box_width * cm.xx));
      const int h = static_cast<int>(std::ceil(field.box_height * cm.yy));
      if (!cache->raster || cache->raster_text != text || cache->raster_sx != cm.xx || cache->raster_sy != cm.yy ||
          !same_look(cache->raster_style, field.style) || cache->raster_w != w || cache->raster_h != h ||
          cache->raster_dx != dx) {
        std::lock_guard glyphs(glyph_mutex());
        if (cache->raster) cairo_surface_destroy(cache->raster);
        cache->raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
        cairo_t* rc = cairo_create(cache->raster);
        cairo_scale(rc, cm.xx, cm.yy);
        paint_layout(rc, l, field, 1.0, dx, outlines_);
        cairo_destroy(rc);
        cache->raster_text = text;
        cache->raster_style = field.style;
        cache->raster_sx = cm.xx;
        cache->raster_sy = cm.yy;
        cache->raster_w = w;
        cache->raster_h = h;
        cache->raster_dx = dx;
      }
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, cache->raster, std::round(cm.x0), std::round(cm.y0));
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
      if (!keep) {
        cairo_surface_destroy(cache->raster);
        cache->raster = nullptr;
      }
    } else {
      std::lock_guard glyphs(glyph_mutex());
      paint_layout(cr, l, field, alpha, dx, outlines_);
    }
  }

  if (caret) {
    std::lock_guard glyphs(glyph_mutex());
    const rt::Rect c = caret_box(l, field, dx);
    cairo_save(cr);
    set_rgb(cr, field.style.color, alpha);
    cairo_rectangle(cr, c.x0, c.y0, c.width(), c.height());
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace orvik::render
