// Frame cost of a board in play, drawn into memory at the window's size and two full-screen
// sizes: every frame drawn whole, against drawing only what changed. The ticks themselves are
// not timed (they are the same both ways; BM_BoardTick times them).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <sys/resource.h>

#include <cmath>

#include "art/art_files.h"
#include "bench/board_in_play.h"
#include "render/renderer.h"
#include "render/resample.h"
#include "tools/demo/scenes.h"

namespace {

constexpr int kWarmUpTicks = 250;  // ten seconds of play: every raster the scene needs is made
constexpr int kTicks = 250;        // then ten seconds measured

// Args: width, height, and 1 to draw only what changed (0: every frame whole).
void BM_BoardInPlay(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const bool changes = state.range(2) != 0;
  // Rasters made on the spot, so both ways draw the same frames from the same art.
  orvik::render::ArtCache art(orvik::art::art_files(), 0);
  orvik::render::Renderer renderer(art);
  orvik::rt::Stage stage;
  renderer.provide_art_bounds(stage);
  orvik::bench::BoardInPlay play(stage);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surf);
  orvik::render::ShownFrame shown;
  long long pixels = 0;
  auto draw = [&] {
    if (changes) {
      for (const auto& r : renderer.draw_changes(cr, stage, w, h, shown, true).rects) pixels += r.area();
    } else {
      renderer.draw(cr, stage, w, h);
      pixels += static_cast<long long>(w) * h;
    }
    cairo_surface_flush(surf);
  };
  for (int k = 0; k < kWarmUpTicks; ++k) {
    play.tick();
    draw();
  }
  pixels = 0;
  const long long pictures = renderer.pictures_drawn();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    state.PauseTiming();
    play.tick();
    state.ResumeTiming();
    draw();
  }
  // The share of the output drawn again, on average.
  state.counters["drawn"] = static_cast<double>(pixels) / (static_cast<double>(state.iterations()) * w * h);
  // Pictures of turned or scaled art (and text) made anew, a frame.
  state.counters["pictures"] =
      static_cast<double>(renderer.pictures_drawn() - pictures) / static_cast<double>(state.iterations());
  // Pages the process touched afresh, a frame (the ticks' too): each costs the kernel's time.
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["faults"] = static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
  state.SetLabel(changes ? "changes" : "whole");
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}
BENCHMARK(BM_BoardInPlay)
    ->ArgsProduct({{800}, {600}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Iterations(kTicks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The board's ticks alone: the game's own work in a frame, without drawing.
void BM_BoardTick(benchmark::State& state) {
  orvik::render::ArtCache art(orvik::art::art_files(), 0);
  orvik::render::Renderer renderer(art);
  orvik::rt::Stage stage;
  renderer.provide_art_bounds(stage);
  orvik::bench::BoardInPlay play(stage);
  for (int k = 0; k < kWarmUpTicks; ++k) play.tick();
  for (auto _ : state) play.tick();
}
BENCHMARK(BM_BoardTick)->Iterations(kTicks)->Unit(benchmark::kMillisecond)->UseRealTime();

// One turned picture made anew, as a bug glancing aside needs every tick of its glance: a
// bug-sized picture (a disc on a clear ground) at the angle given, into its bounding box.
void BM_TurnedPicture(benchmark::State& state) {
  const int size = 112;
  const double degrees = static_cast<double>(state.range(0));
  cairo_surface_t* bug = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(bug);
  cairo_arc(cr, size / 2.0, size / 2.0, size * 0.45, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.9, 0.4, 0.1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  const int box = static_cast<int>(std::ceil(size * (std::fabs(c) + std::fabs(s)))) + 3;
  const orvik::rt::Matrix m = orvik::rt::Matrix{1, 0, 0, 1, box / 2.0, box / 2.0} * orvik::rt::Matrix{c, s, -s, c, 0, 0} *
                              orvik::rt::Matrix{1, 0, 0, 1, -size / 2.0, -size / 2.0};
  cairo_surface_t* pose = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box, box);
  for (auto _ : state) orvik::render::resample(bug, m, pose);
  cairo_surface_destroy(pose);
  cairo_surface_destroy(bug);
}
BENCHMARK(BM_TurnedPicture)->Arg(14)->Arg(45)->Unit(benchmark::kMicrosecond);

void BM_FirstFrame(benchmark::State& state) {
  // Everything a fresh start pays before the first picture: parsing and rasterising the art.
  for (auto _ : state) {
    orvik::render::ArtCache art(orvik::art::art_files(), 0);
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
