#include "render/outline_glyphs.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <vector>

namespace orvik::render {

namespace {

// A glyph of the layout: its font and index, and its origin in the layout's units.
struct Placed {
  cairo_scaled_font_t* font;
  PangoGlyph glyph;
  double x, y;
};

// Every glyph `l` draws, as Pango's own renderer places them; false if one is not in its font
// (drawn as a box of its code by Pango, which only the layout's own path gets right) or its font
// has no Cairo font.
bool glyphs_of(PangoLayout* l, std::vector<Placed>& out) {
  PangoLayoutIter* it = pango_layout_get_iter(l);
  bool known = true;
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;  // a line's end
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    const int baseline = pango_layout_iter_get_baseline(it);
    int at = logical.x;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& g = run->glyphs->glyphs[i];
      if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) known = false;
      if (known && g.glyph != PANGO_GLYPH_EMPTY) {
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (!font) known = false;
        out.push_back({font, g.glyph,
                       static_cast<double>(at + g.geometry.x_offset) / PANGO_SCALE,
                       static_cast<double>(baseline + g.geometry.y_offset) / PANGO_SCALE});
      }
      at += g.geometry.width;
    }
  } while (known && pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return known;
}

}  // namespace

size_t OutlineGlyphs::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.font);
  for (size_t v : {std::hash<uint32_t>{}(k.glyph), std::hash<double>{}(k.sx), std::hash<double>{}(k.sy),
                   std::hash<double>{}(k.width), static_cast<size_t>(k.qx * 4 + k.qy)}) {
    h = h * 1000003u ^ v;
  }
  return h;
}

OutlineGlyphs::~OutlineGlyphs() { clear(); }

void OutlineGlyphs::clear() {
  for (auto& [key, m] : masks_) {
    cairo_surface_destroy(m.surface);
    cairo_scaled_font_destroy(key.font);
  }
  masks_.clear();
  bytes_ = 0;
}

const OutlineGlyphs::Mask& OutlineGlyphs::mask(const Key& key) {
  if (auto it = masks_.find(key); it != masks_.end()) return it->second;
  // The glyph's ink, grown by half the line and a pixel for the antialiasing, in device pixels
  // from its origin.
  cairo_glyph_t g{key.glyph, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(key.font, &g, 1, &ink);
  const double half = key.width / 2;
  Mask m;
  m.x0 = static_cast<int>(std::floor((ink.x_bearing - half) * key.sx)) - 1;
  m.y0 = static_cast<int>(std::floor((ink.y_bearing - half) * key.sy)) - 1;
  const int x1 = static_cast<int>(std::ceil((ink.x_bearing + ink.width + half) * key.sx)) + 2;
  const int y1 = static_cast<int>(std::ceil((ink.y_bearing + ink.height + half) * key.sy)) + 2;
  m.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, x1 - m.x0), std::max(1, y1 - m.y0));
  cairo_t* mc = cairo_create(m.surface);
  cairo_translate(mc, key.qx / 4.0 - m.x0, key.qy / 4.0 - m.y0);
  cairo_scale(mc, key.sx, key.sy);
  cairo_set_scaled_font(mc, key.font);
  cairo_glyph_path(mc, &g, 1);
  cairo_set_line_width(mc, key.width);
  cairo_set_line_join(mc, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(mc);
  cairo_destroy(mc);
  cairo_surface_flush(m.surface);
  const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(m.surface)) *
                       static_cast<size_t>(cairo_image_surface_get_height(m.surface));
  if (bytes_ + bytes > kBudget) clear();
  bytes_ += bytes;
  cairo_scaled_font_reference(key.font);
  return masks_.emplace(key, m).first->second;
}

bool OutlineGlyphs::paint(cairo_t* cr, PangoLayout* l, double x, double y, double width) {
  cairo_matrix_t cm;
  cairo_get_matrix(cr, &cm);
  if (cm.xy != 0 || cm.yx != 0 || cm.xx <= 0 || cm.yy <= 0) return false;
  std::vector<Placed> glyphs;
  if (!glyphs_of(l, glyphs)) return false;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (const Placed& p : glyphs) {
    // The glyph's origin on the device, to the nearest quarter pixel.
    const double ox = cm.x0 + (x + p.x) * cm.xx, oy = cm.y0 + (y + p.y) * cm.yy;
    const long qx = std::lround(ox * 4), qy = std::lround(oy * 4);
    const long ix = qx >> 2, iy = qy >> 2;  // floor, for negative origins too
    const Mask& m = mask({p.font, p.glyph, cm.xx, cm.yy, width, static_cast<int>(qx & 3), static_cast<int>(qy & 3)});
    cairo_mask_surface(cr, m.surface, static_cast<double>(ix + m.x0), static_cast<double>(iy + m.y0));
  }
  cairo_restore(cr);
  return true;
}

}  // namespace orvik::render
