// Pictures drawn ahead: the resampler against Cairo's own bilinear drawing, and what the layer
// cache keeps.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "render/layer_cache.h"
#include "render/resample.h"

using namespace orvik;

namespace {

// A bug-like picture: a soft-edged disc with a stripe, so that turning it shows.
cairo_surface_t* picture(cairo_format_t format, int size) {
  cairo_surface_t* s = cairo_image_surface_create(format, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.1, 0.2, 0.9);
  if (format == CAIRO_FORMAT_RGB24) cairo_paint(cr);
  cairo_arc(cr, size / 2.0, size / 2.0, size * 0.42, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.9, 0.4, 0.1, 0.95);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, size * 0.4, size, size * 0.15);
  cairo_set_source_rgba(cr, 0.2, 0.8, 0.3, 0.7);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// The largest difference of a channel between `a` and the pixels of `b` from (bx, by) on.
int largest_difference(cairo_surface_t* a, cairo_surface_t* b, int bx = 0, int by = 0) {
  int most = 0;
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  for (int y = 0; y < h; ++y) {
    const auto* pa = reinterpret_cast<const uint8_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
    const auto* pb = reinterpret_cast<const uint8_t*>(cairo_image_surface_get_data(b) +
                                                      (by + y) * cairo_image_surface_get_stride(b)) + bx * 4;
    for (int i = 0; i < w * 4; ++i) most = std::max(most, std::abs(pa[i] - pb[i]));
  }
  return most;
}

}  // namespace

TEST(ResampleTest, DrawsWhatCairosBilinearFilterDraws) {
  struct Case {
    const char* what;
    cairo_format_t format;
    double degrees, scale, dx, dy;
  };
  const Case cases[] = {
      {"a glance aside", CAIRO_FORMAT_ARGB32, 11, 1, 0.4, 0.25},
      {"a quarter and a bit, larger", CAIRO_FORMAT_ARGB32, 97, 1.13, 0, 0.5},
      {"shrunk, upright", CAIRO_FORMAT_ARGB32, 0, 0.62, 0.3, 0.7},
      {"an opaque picture tumbling", CAIRO_FORMAT_RGB24, 213, 1, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* src = picture(c.format, 90);
    // Round the target's centre, so that part of the picture falls outside it on no side.
    rt::Matrix m = rt::Matrix{1, 0, 0, 1, 80 + c.dx, 80 + c.dy} *
                   rt::Matrix{std::cos(c.degrees * M_PI / 180) * c.scale, std::sin(c.degrees * M_PI / 180) * c.scale,
                              -std::sin(c.degrees * M_PI / 180) * c.scale, std::cos(c.degrees * M_PI / 180) * c.scale, 0, 0} *
                   rt::Matrix{1, 0, 0, 1, -45, -45};
    cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
    cairo_surface_t* theirs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
    // Whatever the target held is replaced.
    cairo_t* cr = cairo_create(ours);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    render::resample(src, m, ours);
    cr = cairo_create(theirs);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(theirs);
    // Both weigh the four texels round a sample; they round the weights differently.
    EXPECT_LE(largest_difference(ours, theirs), 3);
    // Weighed eight at a time or one by one: the same to the bit.
    cairo_surface_t* single = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
    render::resample(src, m, single, 0, 0, true);
    EXPECT_EQ(largest_difference(ours, single), 0);
    cairo_surface_destroy(single);
    // The corners lie outside the picture: cleared, not left as they were.
    cairo_surface_flush(ours);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(ours))[0], 0u);
    cairo_surface_destroy(ours);
    cairo_surface_destroy(theirs);
    cairo_surface_destroy(src);
  }
}

TEST(ResampleTest, EightAtATimeOrPieceByPieceGivesWhatOneByOneGivesAtAnyPlaceAndTurn) {
  // Random turns, scales, mirrors and places, the picture often partly off the target: each row
  // is split into what lies off the picture, along its edge and inside it, and every split must
  // put the same pixels as weighing each sample on its own. A window on the target, made on its
  // own (as a large picture is drawn straight into the part of a frame being redrawn), must
  // hold the same pixels as that part of the whole.
  std::mt19937 rng(3);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const cairo_format_t format = round % 4 == 0 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    const int size = 9 + static_cast<int>(rng() % 80);
    cairo_surface_t* src = picture(format, size);
    const double turn = round % 5 == 0 ? 90.0 * static_cast<double>(rng() % 4) : real(0, 360), k = real(0.3, 2.5);
    const double mirror = round % 7 == 0 ? -1 : 1;
    const double c = std::cos(turn * M_PI / 180) * k, s = std::sin(turn * M_PI / 180) * k;
    const rt::Matrix m = rt::Matrix{1, 0, 0, 1, real(-40, 140), real(-40, 140)} * rt::Matrix{c * mirror, s * mirror, -s, c, 0, 0} *
                         rt::Matrix{1, 0, 0, 1, -size / 2.0, -size / 2.0};
    const int w = 20 + static_cast<int>(rng() % 130), h = 20 + static_cast<int>(rng() % 130);
    cairo_surface_t* wide = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_t* single = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    render::resample(src, m, wide);
    render::resample(src, m, single, 0, 0, true);
    ASSERT_EQ(largest_difference(wide, single), 0);
    const int wx = static_cast<int>(rng() % w), wy = static_cast<int>(rng() % h);
    const int ww = 1 + static_cast<int>(rng() % (w - wx)), wh = 1 + static_cast<int>(rng() % (h - wy));
    for (bool one_by_one : {false, true}) {
      cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ww, wh);
      render::resample(src, m, window, wx, wy, one_by_one);
      ASSERT_EQ(largest_difference(window, wide, wx, wy), 0) << wx << "," << wy << " " << ww << "x" << wh;
      cairo_surface_destroy(window);
    }
    for (cairo_surface_t* x : {src, wide, single}) cairo_surface_destroy(x);
  }
}

TEST(LayerCacheTest, KeepsWhatTheFrameUsesAndLetsTheOldestOfTheRestGoBeyondItsBudget) {
  render::LayerCache cache;
  int drawn = 0;
  auto get = [&](uint64_t key) {
    return cache.get(key, 10, 10, [&](cairo_t* cr) {
      ++drawn;
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_paint(cr);
    });
  };
  const long long one = 10 * 10 * 4;
  ASSERT_NE(get(1), nullptr);
  get(2);
  get(3);
  EXPECT_EQ(drawn, 3);
  get(1);  // kept: not drawn again
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(cache.bytes(), 3 * one);
  // All three in this frame: kept, whatever the budget.
  cache.end_frame(0);
  EXPECT_EQ(cache.bytes(), 3 * one);
  // The next frame uses only 3, and 2 before 1: with room for two, 1 (used least lately) goes.
  cache.use(2);
  cache.use(3);
  cache.end_frame(2 * one);
  EXPECT_EQ(cache.bytes(), 2 * one);
  get(2);
  get(3);
  EXPECT_EQ(drawn, 3);
  get(1);
  EXPECT_EQ(drawn, 4);
}
