// Start-up cost: everything from nothing to the first drawn frame — audio start with the real
// files, the store, the tuning tables, the movie, its first tick and draw (the window aside).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "art/art_files.h"
#include "host/game_host.h"
#include "movie/movie.h"
#include "render/renderer.h"

namespace {

struct NoDisplay : orvik::host::Display {
  void show_windowed() override {}
  void show_fullscreen() override {}
  void minimise() override {}
  void restore() override {}
};

void BM_StartToFirstFrame(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto dir = std::filesystem::temp_directory_path() / ("orvik-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  NoDisplay display;
  for (auto _ : state) {
    auto art = std::make_unique<orvik::render::ArtCache>(orvik::art::art_files());
    auto renderer = std::make_unique<orvik::render::Renderer>(*art);
    orvik::host::GameHost::Options options;
    options.store_path = (dir / "store.sqlite").string();
    options.audio_folders = {std::string(ORVIK_RUN_DIR) + "/"};
    auto host = std::make_unique<orvik::host::GameHost>(options, display, [&](orvik::rt::Stage& stage) {
      renderer->provide_art_bounds(stage);
      orvik::movie::build_movie(stage);
    });
    host->stage().tick();
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(surf);
    renderer->draw(cr, host->stage(), 800, 600);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    // Closing the audio device waits for SDL's thread: that is the end of a run, not its start.
    state.PauseTiming();
    host.reset();
    renderer.reset();
    art.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
