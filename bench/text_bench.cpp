// A score drawn anew: outlined text at full-screen scales, a new number each time, as the board's
// score and its "+N" are whenever a pass blows.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "render/text_painter.h"
#include "runtime/text_field.h"

namespace {

// Arg: the output's scale over the stage, in tenths (18: 1920x1080, 36: 3840x2160).
void BM_OutlinedScore(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 10;
  orvik::rt::TextField field(160, 40, {.size = 28, .bold = true, .color = 0xFFE9A8, .outline = 1.5,
                                       .outline_color = 0x2A1A08});
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(170 * scale),
                                                     static_cast<int>(50 * scale));
  orvik::render::TextPainter painter;
  int score = 1250;
  for (auto _ : state) {
    score += 35;
    field.set_text(std::to_string(score));
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, scale, scale);
    painter.draw(cr, field, 1.0, false, false);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(surf);
}
BENCHMARK(BM_OutlinedScore)->Arg(18)->Arg(36)->Unit(benchmark::kMicrosecond);

}  // namespace
