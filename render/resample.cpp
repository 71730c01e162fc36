#include "render/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

#if defined(__x86_64__) && defined(__GNUC__)
#define ORVIK_RESAMPLE_AVX2 1
#define ORVIK_AVX2 __attribute__((target("avx2")))
// A weight in both 16-bit halves of its lane.
ORVIK_AVX2 inline __m256i halves(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi32(w, 16)); }
// a * (256 - w) + b * w, over 256, on the two channels `a` and `b` hold in the low bytes of their
// 16-bit halves (`n` is 256 - w).
ORVIK_AVX2 inline __m256i weigh(__m256i a, __m256i b, __m256i n, __m256i w) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, n), _mm256_mullo_epi16(b, w)), 8);
}
ORVIK_AVX2 inline __m256i high_channels(__m256i p) {
  return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0x00FF00FF));
}
ORVIK_AVX2 inline __m256i low_channels(__m256i p) { return _mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF)); }

// The texel pairs at first[i], first[j] (low half) and first[k], first[l] (high half).
ORVIK_AVX2 inline __m256i texel_pairs(const uint32_t* src, const int32_t* first, int i, int j, int k, int l) {
  auto two = [&](int a, int b) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + first[a])),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + first[b])));
  };
  return _mm256_set_m128i(two(k, l), two(i, j));
}
// The left (first) and right (second) texels of the four pairs in each half of `lo` and `hi`.
ORVIK_AVX2 inline __m256i left_texels(__m256i lo, __m256i hi) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), _MM_SHUFFLE(2, 0, 2, 0)));
}
ORVIK_AVX2 inline __m256i right_texels(__m256i lo, __m256i hi) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), _MM_SHUFFLE(3, 1, 3, 1)));
}

// Eight samples at once, all of whose four texels lie inside the source (the caller's check):
// the same weighing as blend(), lane by lane, so that the result is the same to the bit.
ORVIK_AVX2 void blend8(const uint32_t* src, int sp, uint32_t opaque, int32_t u, int32_t v, int32_t step_u,
                       int32_t step_v, uint32_t* out) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step_u)));
  const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step_v)));
  const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vs, 16), _mm256_set1_epi32(sp)),
                                      _mm256_srai_epi32(us, 16));
  const __m256i solid = _mm256_set1_epi32(static_cast<int>(opaque));
  // Each sample's two texels side by side are one 64-bit read, and so are the two below them:
  // two reads a sample where gathering lane by lane takes four (and gathers are slow on some
  // processors). Samples 0, 1 and 4, 5 go in one register, 2, 3 and 6, 7 in the other, so that
  // each 128-bit half then sorts into four samples' left and right texels in order.
  alignas(32) int32_t first[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(first), at);
  const __m256i top_a = texel_pairs(src, first, 0, 1, 4, 5), top_b = texel_pairs(src, first, 2, 3, 6, 7);
  const __m256i low_a = texel_pairs(src + sp, first, 0, 1, 4, 5), low_b = texel_pairs(src + sp, first, 2, 3, 6, 7);
  const __m256i tl = _mm256_or_si256(left_texels(top_a, top_b), solid);
  const __m256i tr = _mm256_or_si256(right_texels(top_a, top_b), solid);
  const __m256i bl = _mm256_or_si256(left_texels(low_a, low_b), solid);
  const __m256i br = _mm256_or_si256(right_texels(low_a, low_b), solid);
  const __m256i byte = _mm256_set1_epi32(0xFF), full = _mm256_set1_epi16(256);
  const __m256i wx = halves(_mm256_and_si256(_mm256_srli_epi32(us, 8), byte));
  const __m256i wy = halves(_mm256_and_si256(_mm256_srli_epi32(vs, 8), byte));
  const __m256i nx = _mm256_sub_epi16(full, wx), ny = _mm256_sub_epi16(full, wy);
  // Down the two columns (blue and red, then green and alpha), then across.
  const __m256i rb = weigh(weigh(low_channels(tl), low_channels(bl), ny, wy),
                           weigh(low_channels(tr), low_channels(br), ny, wy), nx, wx);
  const __m256i ag = weigh(weigh(high_channels(tl), high_channels(bl), ny, wy),
                           weigh(high_channels(tr), high_channels(br), ny, wy), nx, wx);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8)));
}
#endif

// The x in [0, n) where lo <= f0 + x * step < hi, as [first, end).
struct Span {
  int first, end;
  Span operator&(const Span& o) const {
    const int f = std::max(first, o.first);
    return {f, std::max(f, std::min(end, o.end))};
  }
};

int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Span span(int64_t f0, int64_t step, int64_t lo, int64_t hi, int n) {
  int64_t first = 0, end = n;
  if (step == 0) {
    if (f0 < lo || f0 >= hi) end = 0;
  } else if (step > 0) {
    first = -floor_div(f0 - lo, step);  // the least x with f0 + x * step >= lo
    end = -floor_div(f0 - hi, step);    // the least x with f0 + x * step >= hi
  } else {
    first = floor_div(hi - f0, step) + 1;  // past the last x with f0 + x * step >= hi
    end = floor_div(lo - f0, step) + 1;    // past the last x with f0 + x * step >= lo
  }
  const int f = static_cast<int>(std::clamp<int64_t>(first, 0, n));
  return {f, static_cast<int>(std::clamp<int64_t>(end, f, n))};
}

}  // namespace

void resample(cairo_surface_t* source, const rt::Matrix& source_to_target, cairo_surface_t* target, int x0, int y0,
              bool one_by_one) {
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
#ifdef ORVIK_RESAMPLE_AVX2
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  const bool wide = has_avx2 && !one_by_one;
#else
  const bool wide = false;
#endif
  // The source is read along slanted lines, a few texels of each row at a time, where the
  // processor cannot guess what comes next: it is asked for whole first.
  for (int row = 0; row < sh; ++row) {
    const auto* line = reinterpret_cast<const char*>(src + static_cast<size_t>(row) * sp);
    for (int b = 0; b < sw * 4; b += 64) __builtin_prefetch(line + b);
  }
  auto texel = [&](int x, int y) -> uint32_t {
    return (static_cast<unsigned>(x) >= static_cast<unsigned>(sw) || static_cast<unsigned>(y) >= static_cast<unsigned>(sh))
               ? 0u
               : src[y * sp + x] | opaque;
  };
  auto inside = [&](int32_t u, int32_t v) {
    return static_cast<unsigned>(u >> 16) < static_cast<unsigned>(sw - 1) &&
           static_cast<unsigned>(v >> 16) < static_cast<unsigned>(sh - 1);
  };
  auto one = [&](int x, int32_t u, int32_t v, uint32_t* out) {
    const int tx = u >> 16, ty = v >> 16;  // the top-left texel
    uint32_t tl, tr, bl, br;
    if (inside(u, v)) {
      const uint32_t* p = src + ty * sp + tx;
      tl = p[0] | opaque, tr = p[1] | opaque, bl = p[sp] | opaque, br = p[sp + 1] | opaque;
    } else if (tx < -1 || ty < -1 || tx >= sw || ty >= sh) {
      out[x] = 0;
      return;
    } else {
      tl = texel(tx, ty), tr = texel(tx + 1, ty), bl = texel(tx, ty + 1), br = texel(tx + 1, ty + 1);
    }
    if ((tl | tr | bl | br) == 0) {
      out[x] = 0;
      return;
    }
    const uint32_t wx = (static_cast<uint32_t>(u) >> 8) & 0xFF, wy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
    out[x] = blend(tl, tr, bl, br, wx, wy);
  };
  // Source coordinates in 16.16 fixed point, stepped along each row; the sample sits half a
  // pixel up and left of where a pixel's centre lands, between the four texels round it.
  const int32_t step_u = static_cast<int32_t>(std::lround(inv.a * 65536)), step_v = static_cast<int32_t>(std::lround(inv.b * 65536));
  constexpr int64_t kOne = 65536;
  for (int y = 0; y < dh; ++y) {
    // Rows and columns are counted in the whole picture; the row starts at its column 0.
    const double cy = y0 + y + 0.5;
    const int32_t u0 = static_cast<int32_t>(std::lround((inv.a * 0.5 + inv.c * cy + inv.tx - 0.5) * 65536));
    const int32_t v0 = static_cast<int32_t>(std::lround((inv.b * 0.5 + inv.d * cy + inv.ty - 0.5) * 65536));
    // The window's first sample, and the sample at x of it, as stepping along the whole row
    // reaches them.
    const int64_t wu = u0 + static_cast<int64_t>(x0) * step_u, wv = v0 + static_cast<int64_t>(x0) * step_v;
    auto u_at = [&](int x) { return static_cast<int32_t>(wu + static_cast<int64_t>(x) * step_u); };
    auto v_at = [&](int x) { return static_cast<int32_t>(wv + static_cast<int64_t>(x) * step_v); };
    uint32_t* out = dst + static_cast<size_t>(y) * dp;
    if (!wide) {
      int32_t u = u_at(0), v = v_at(0);
      for (int x = 0; x < dw; ++x, u += step_u, v += step_v) one(x, u, v, out);
      continue;
    }
    // Along the row: nothing of the source, its edge, all four texels inside it (weighed eight
    // at a time), its edge again, nothing.
    const Span near = span(wu, step_u, -kOne, sw * kOne, dw) & span(wv, step_v, -kOne, sh * kOne, dw);
    const Span in = span(wu, step_u, 0, (sw - 1) * kOne, dw) & span(wv, step_v, 0, (sh - 1) * kOne, dw);
    auto ones = [&](int from, int to) {
      for (int x = from; x < to; ++x) one(x, u_at(x), v_at(x), out);
    };
    std::fill(out, out + near.first, 0u);
#ifdef ORVIK_RESAMPLE_AVX2
    if (in.end - in.first >= 8) {
      ones(near.first, in.first);
      int x = in.first;
      for (; x + 8 <= in.end; x += 8) blend8(src, sp, opaque, u_at(x), v_at(x), step_u, step_v, out + x);
      // The last few again with the eight before them: the same pixels come out.
      if (x < in.end) {
        x = in.end - 8;
        blend8(src, sp, opaque, u_at(x), v_at(x), step_u, step_v, out + x);
      }
      ones(in.end, near.end);
    } else {
      ones(near.first, near.end);
    }
#else
    ones(near.first, near.end);
#endif
    std::fill(out + near.end, out + dw, 0u);
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace orvik::render
