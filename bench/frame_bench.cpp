// Frame cost: one tick plus one draw of a busy game-like stage, at window and full-screen sizes.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "art/art_files.h"
#include "render/renderer.h"
#include "tools/demo/scenes.h"

namespace {

void BM_TickAndDraw(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  orvik::render::ArtCache art(orvik::art::art_files());
  orvik::render::Renderer renderer(art);
  orvik::rt::Stage stage;
  renderer.provide_art_bounds(stage);
  orvik::demo::build_busy_stage(stage);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surf);
  // The first frame rasterises the art; a game pays that once per screen size, not per frame.
  stage.tick();
  renderer.draw(cr, stage, w, h);
  for (auto _ : state) {
    stage.tick();
    renderer.draw(cr, stage, w, h);
    cairo_surface_flush(surf);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}
BENCHMARK(BM_TickAndDraw)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstFrame(benchmark::State& state) {
  // Everything a fresh start pays before the first picture: parsing and rasterising the art.
  for (auto _ : state) {
    orvik::render::ArtCache art(orvik::art::art_files());
    orvik::render::Renderer renderer(art);
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::demo::build_busy_stage(stage);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surf);
    renderer.draw(cr, stage, 800, 600);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
