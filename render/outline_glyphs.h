// OutlineGlyphs: the outlines round a layout's glyphs, each glyph's stroked once and kept.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

typedef struct _PangoLayout PangoLayout;

namespace orvik::render {

class OutlineGlyphs {
 public:
  OutlineGlyphs() = default;
  ~OutlineGlyphs();
  OutlineGlyphs(const OutlineGlyphs&) = delete;
  OutlineGlyphs& operator=(const OutlineGlyphs&) = delete;

  // Paints, in the source of `cr`, the outline `width` wide (round joins, in the layout's units)
  // round every glyph of `l` laid out from (x, y), as stroking the layout's path would. Stroking
  // glyph outlines is the dearest thing text costs (a score a millisecond at full screen), so
  // each glyph's is stroked once per scale and quarter pixel and kept as a mask. Needs an upright
  // matrix and known glyphs: false, with nothing painted, otherwise.
  bool paint(cairo_t* cr, PangoLayout* l, double x, double y, double width);

  // Masks kept, and their bytes (at most kBudget: all go when a new one would pass it).
  size_t size() const { return masks_.size(); }
  static constexpr size_t kBudget = 4 << 20;

 private:
  struct Key {
    cairo_scaled_font_t* font;  // referenced while kept, so never another font at the same address
    uint32_t glyph;
    double sx, sy, width;
    int qx, qy;  // the glyph's origin within its pixel, in quarters
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Mask {
    cairo_surface_t* surface = nullptr;
    int x0 = 0, y0 = 0;  // where the mask's corner lies from the glyph's whole-pixel origin
  };
  const Mask& mask(const Key& key);
  void clear();

  std::unordered_map<Key, Mask, KeyHash> masks_;
  size_t bytes_ = 0;
};

}  // namespace orvik::render
