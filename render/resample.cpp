#include "render/resample.h"

#include <cmath>
#include <cstdint>

namespace orvik::render {
namespace {

// a + (b - a) * w / 256 on all four channels at once (premultiplied, so no channel overflows).
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

void resample(cairo_surface_t* source, const rt::Matrix& source_to_target, cairo_surface_t* target) {
  cairo_surface_flush(source);
  cairo_surface_flush(target);
  const auto* src = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(source));
  auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
  const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
  const int dw = cairo_image_surface_get_width(target), dh = cairo_image_surface_get_height(target);
  const int sp = cairo_image_surface_get_stride(source) / 4, dp = cairo_image_surface_get_stride(target) / 4;
  // A source without alpha has undefined alpha bits: they read as opaque.
  const uint32_t opaque = cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;
  if (!src || !dst || sw <= 0 || sh <= 0) return;
  const rt::Matrix inv = source_to_target.inverted();
  auto texel = [&](int x, int y) -> uint32_t {
    return (static_cast<unsigned>(x) >= static_cast<unsigned>(sw) || static_cast<unsigned>(y) >= static_cast<unsigned>(sh))
               ? 0u
               : src[y * sp + x] | opaque;
  };
  // Source coordinates in 16.16 fixed point, stepped along each row; the sample sits half a
  // pixel up and left of where a pixel's centre lands, between the four texels round it.
  const int32_t step_u = static_cast<int32_t>(std::lround(inv.a * 65536)), step_v = static_cast<int32_t>(std::lround(inv.b * 65536));
  for (int y = 0; y < dh; ++y) {
    const double cy = y + 0.5;
    int32_t u = static_cast<int32_t>(std::lround((inv.a * 0.5 + inv.c * cy + inv.tx - 0.5) * 65536));
    int32_t v = static_cast<int32_t>(std::lround((inv.b * 0.5 + inv.d * cy + inv.ty - 0.5) * 65536));
    uint32_t* out = dst + static_cast<size_t>(y) * dp;
    for (int x = 0; x < dw; ++x, u += step_u, v += step_v) {
      const int x0 = u >> 16, y0 = v >> 16;
      uint32_t tl, tr, bl, br;
      if (static_cast<unsigned>(x0) < static_cast<unsigned>(sw - 1) && static_cast<unsigned>(y0) < static_cast<unsigned>(sh - 1)) {
        const uint32_t* p = src + y0 * sp + x0;
        tl = p[0] | opaque, tr = p[1] | opaque, bl = p[sp] | opaque, br = p[sp + 1] | opaque;
      } else if (x0 < -1 || y0 < -1 || x0 >= sw || y0 >= sh) {
        out[x] = 0;
        continue;
      } else {
        tl = texel(x0, y0), tr = texel(x0 + 1, y0), bl = texel(x0, y0 + 1), br = texel(x0 + 1, y0 + 1);
      }
      if ((tl | tr | bl | br) == 0) {
        out[x] = 0;
        continue;
      }
      const uint32_t wx = (static_cast<uint32_t>(u) >> 8) & 0xFF, wy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
      out[x] = mix(mix(tl, tr, wx), mix(bl, br, wx), wy);
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace orvik::render
