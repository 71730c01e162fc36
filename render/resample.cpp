#include "render/resample.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvik::render {
namespace {

#if defined(__SSE2__)
// The four texels round a sample weighed by its place between them (weights out of 256): down
// the two columns at once, then across, all four channels of each at once.
inline uint32_t blend(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tl)),
                                                           _mm_cvtsi32_si128(static_cast<int>(tr))), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(bl)),
                                                              _mm_cvtsi32_si128(static_cast<int>(br))), zero);
  const __m128i columns = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wy))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(wy)))), 8);
  const short l = static_cast<short>(256 - wx), r = static_cast<short>(wx);
  const __m128i weighed = _mm_mullo_epi16(columns, _mm_set_epi16(r, r, r, r, l, l, l, l));
  const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
}
#else
// a + (b - a) * w / 256 on all four channels at once (premultiplied, so no channel overflows).
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}
inline uint32_t blend(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
  return mix(mix(tl, tr, wx), mix(bl, br, wx), wy);
}
#endif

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
      out[x] = blend(tl, tr, bl, br, wx, wy);
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace orvik::render
