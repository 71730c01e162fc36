// Frame cost on a real window. A board in play through the game's own screen (a tick, drawing
// what changed into the window's surface and presenting those rectangles), against copying a
// full frame into a window's surface and presenting all of it, the least any frame shown whole
// would cost. Needs a display (the figures script runs them under Xvfb); skipped without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "art/art_files.h"
#include "bench/board_in_play.h"
#include "host/screen.h"
#include "render/renderer.h"

namespace {

// The game's own screen: an 800x600 window, or desktop full screen, showing the board in play
// as the shell does every tick.
void BM_BoardInPlayOnScreen(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  {
    orvik::host::Screen screen("orvik-bench", state.range(0) != 0);
    orvik::render::ArtCache art(orvik::art::art_files(), 0);
    orvik::render::Renderer renderer(art);
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::bench::BoardInPlay play(stage);
    int w = 0, h = 0;
    SDL_GetWindowSize(screen.window(), &w, &h);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    for (int k = 0; k < 250; ++k) {  // ten seconds of play first: every raster is made
      play.tick();
      screen.draw(renderer, stage);
    }
    for (auto _ : state) {
      play.tick();
      screen.draw(renderer, stage);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BoardInPlayOnScreen)->Arg(0)->Arg(1)->Iterations(250)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window of the frame's size, drawn into as the game's screen does: its own surface.
void BM_UploadAndPresent(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's screen does
  SDL_Window* window = SDL_CreateWindow("orvik-bench", 0, 0, w, h, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->w != w || surface->h != h) {
    state.SkipWithError("no window of that size");
  } else {
    std::vector<unsigned char> picture(static_cast<size_t>(w) * h * 4, 0x80);
    for (auto _ : state) {
      for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    picture.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
      }
      SDL_UpdateWindowSurface(window);
    }
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_UploadAndPresent)
    ->Args({800, 600})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
