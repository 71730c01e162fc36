#include "render/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace orvik::render {

#if defined(__SSE2__)
namespace {

// Four channels of two pixels in 16-bit lanes.
inline __m128i low(__m128i p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
inline __m128i high(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }

// x * a / 255, rounded as pixman rounds (both 0..255, in 16-bit lanes).
inline __m128i times(__m128i x, __m128i a) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x0101));
}

// Each pixel's alpha in all four of its lanes.
inline __m128i alphas(__m128i p) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// What the renderer does to a picture's pixels: at `alpha` over the frame, then brightened by
// adding it onto itself at each of `weights` (none: plain).
struct Put {
  int alpha;           // 0..255
  int weights[4];      // 0..255 each
  int passes;

  // Four pixels `s` onto `d`.
  __m128i four(__m128i s, __m128i d) const {
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i full = _mm_set1_epi16(255);
    auto half = [&](__m128i s16, __m128i d16) {
      const __m128i src = alpha == 255 ? s16 : times(s16, a);
      __m128i out = _mm_add_epi16(src, times(d16, _mm_sub_epi16(full, alphas(src))));
      out = _mm_min_epi16(out, full);
      for (int k = 0; k < passes; ++k) {
        out = _mm_min_epi16(_mm_add_epi16(out, times(s16, _mm_set1_epi16(static_cast<short>(weights[k])))), full);
      }
      return out;
    };
    return _mm_packus_epi16(half(low(s), low(d)), half(high(s), high(d)));
  }
};

// The 8-bit alpha Cairo paints a picture with at `a` (0..1): the high byte of its 16-bit colour.
// (Rounding a * 255 instead gives another level for a quarter of all alphas: 0.3 is 76 to Cairo,
// not 77.)
int cairo_alpha8(double a) { return static_cast<int>(static_cast<uint16_t>(a * 65535 + 0.5)) >> 8; }

// One row of `n` pixels, four at a time and then one by one, from pixel `i` on.
void put_row(const Put& put, const uint32_t* s, uint32_t* d, int i, int n, uint32_t solid, bool plain) {
  const __m128i solid4 = _mm_set1_epi32(static_cast<int>(solid));
  for (; i + 4 <= n; i += 4) {
    const __m128i s4 = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), solid4);
    if (plain) {
      // Opaque pixels replace, clear ones leave the frame as it was.
      const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s4, 24), _mm_set1_epi32(0xFF)));
      if (opaque == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), s4);
        continue;
      }
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s4, _mm_setzero_si128())) == 0xFFFF) continue;
    }
    __m128i* at = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(at, put.four(s4, _mm_loadu_si128(at)));
  }
  for (; i < n; ++i) {
    const __m128i s1 = _mm_cvtsi32_si128(static_cast<int>(s[i] | solid));
    d[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(put.four(s1, _mm_cvtsi32_si128(static_cast<int>(d[i])))));
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ORVIK_BLIT_AVX2 1
#define ORVIK_AVX2 __attribute__((target("avx2")))
// The same as Put::four and put_row, eight pixels at a time: the same sums in the same 16-bit
// lanes, so that the same pixels come out to the bit.
ORVIK_AVX2 inline __m256i times8(__m256i x, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80)), _mm256_set1_epi16(0x0101));
}

// Put::four's sum on the four channels of four pixels each side, widened to 16-bit lanes.
ORVIK_AVX2 inline __m256i put16(const Put& put, __m256i s16, __m256i d16) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i src = put.alpha == 255 ? s16 : times8(s16, _mm256_set1_epi16(static_cast<short>(put.alpha)));
  const __m256i src_alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m256i out = _mm256_min_epi16(_mm256_add_epi16(src, times8(d16, _mm256_sub_epi16(full, src_alpha))), full);
  for (int k = 0; k < put.passes; ++k) {
    out = _mm256_min_epi16(_mm256_add_epi16(out, times8(s16, _mm256_set1_epi16(static_cast<short>(put.weights[k])))),
                           full);
  }
  return out;
}

ORVIK_AVX2 inline __m256i eight(const Put& put, __m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  // Within each 128-bit lane: pixels 0-1 and 2-3 widened, then packed back in their order.
  return _mm256_packus_epi16(put16(put, _mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                             put16(put, _mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}

// Eight pixels at a time while eight are left; returns where it stopped.
ORVIK_AVX2 int put_row8(const Put& put, const uint32_t* s, uint32_t* d, int n, uint32_t solid, bool plain) {
  const __m256i solid8 = _mm256_set1_epi32(static_cast<int>(solid));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s8 = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), solid8);
    if (plain) {
      const int opaque = _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s8, 24), _mm256_set1_epi32(0xFF)));
      if (opaque == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), s8);
        continue;
      }
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s8, _mm256_setzero_si256())) == -1) continue;
    }
    __m256i* at = reinterpret_cast<__m256i*>(d + i);
    _mm256_storeu_si256(at, eight(put, s8, _mm256_loadu_si256(at)));
  }
  return i;
}
#endif

}  // namespace

bool blit(cairo_surface_t* picture, int x, int y, cairo_surface_t* target, const PixelRect& within, double alpha,
          double brightness, bool narrow) {
  if (cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
    return false;
  }
  const cairo_format_t pf = cairo_image_surface_get_format(picture), tf = cairo_image_surface_get_format(target);
  if ((pf != CAIRO_FORMAT_ARGB32 && pf != CAIRO_FORMAT_RGB24) || (tf != CAIRO_FORMAT_ARGB32 && tf != CAIRO_FORMAT_RGB24)) {
    return false;
  }
  if (brightness < 0.999) return false;  // darkening: Cairo masks black through the picture
  Put put{};
  const double a = std::clamp(alpha, 0.0, 1.0);
  put.alpha = cairo_alpha8(a);
  for (double extra = brightness - 1; extra > 0.001; extra -= 1) {
    if (put.passes == 4) return false;
    put.weights[put.passes++] = cairo_alpha8(std::min(extra, 1.0) * a);
  }
  if (put.alpha == 0 && put.passes == 0) return true;

  const int pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
  const int x0 = std::max({within.x0, x, 0}), y0 = std::max({within.y0, y, 0});
  const int x1 = std::min({within.x1, x + pw, cairo_image_surface_get_width(target)});
  const int y1 = std::min({within.y1, y + ph, cairo_image_surface_get_height(target)});
  if (x1 <= x0 || y1 <= y0) return true;
  cairo_surface_flush(target);
  const int ps = cairo_image_surface_get_stride(picture) / 4, ts = cairo_image_surface_get_stride(target) / 4;
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture));
  auto* frame = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
  const uint32_t solid = pf == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;
  const bool plain = put.alpha == 255 && put.passes == 0;
#ifdef ORVIK_BLIT_AVX2
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  const bool wide = has_avx2 && !narrow;
#else
  (void)narrow;
#endif
  const int n = x1 - x0;
  for (int row = y0; row < y1; ++row) {
    const uint32_t* s = pixels + static_cast<size_t>(row - y) * ps + (x0 - x);
    uint32_t* d = frame + static_cast<size_t>(row) * ts + x0;
    if (plain && solid) {
      // An opaque picture: its pixels replace the frame's, as they are where the frame has no
      // alpha either (a plain copy, several times faster than setting the alpha byte on the way).
      if (tf == CAIRO_FORMAT_RGB24) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
      } else {
        for (int i = 0; i < n; ++i) d[i] = s[i] | solid;
      }
      continue;
    }
    int i = 0;
#ifdef ORVIK_BLIT_AVX2
    if (wide) i = put_row8(put, s, d, n, solid, plain);
#endif
    put_row(put, s, d, i, n, solid, plain);
  }
  cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
  return true;
}
#else
// Without SSE2 every picture goes through Cairo.
bool blit(cairo_surface_t*, int, int, cairo_surface_t*, const PixelRect&, double, double, bool) { return false; }
#endif

}  // namespace orvik::render
