// Frame cost on a real window: one tick and one draw of a board in play through the game's own
// screen (drawn into its streaming texture and presented), against uploading and presenting a
// full frame of the same size alone. Needs a display (the figures script runs it under Xvfb at
// 1920x1080); skipped without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "art/art_files.h"
#include "game/board_snapshot.h"
#include "host/screen.h"
#include "render/renderer.h"

namespace {

// A window of the frame's size with the game's renderer set-up: a streaming ARGB texture.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* texture = nullptr;
  bool ok = false;

  Window(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("orvik-bench", 0, 0, w, h, 0);
    if (!window) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's screen does
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) return;
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    ok = texture != nullptr;
  }
  ~Window() {
    if (texture) SDL_DestroyTexture(texture);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void present() {
    SDL_RenderCopy(sdl, texture, nullptr, nullptr);
    SDL_RenderPresent(sdl);
  }
};

// The game's own screen: an 800x600 window, or desktop full screen (1920x1080 on the figures'
// Xvfb), drawing the stage as the shell does every tick.
void BM_BoardFrameOnScreen(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  {
    orvik::host::Screen screen("orvik-bench", state.range(0) != 0);
    orvik::render::ArtCache art(orvik::art::art_files());
    orvik::render::Renderer renderer(art);
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::game::build_board_snapshot(stage, orvik::game::SnapshotScene::Aiming);
    int w = 0, h = 0;
    SDL_GetWindowSize(screen.window(), &w, &h);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    stage.tick();
    screen.draw(renderer, stage);  // the first frame rasterises the art once for this size
    for (auto _ : state) {
      stage.tick();
      screen.draw(renderer, stage);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BoardFrameOnScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UploadAndPresent(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Window win(w, h);
  if (!win.ok) {
    state.SkipWithError("no display");
    return;
  }
  std::vector<unsigned char> picture(static_cast<size_t>(w) * h * 4, 0x80);
  for (auto _ : state) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(win.texture, nullptr, &pixels, &pitch) != 0) break;
    for (int y = 0; y < h; ++y) {
      std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<size_t>(y) * pitch,
                  picture.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockTexture(win.texture);
    win.present();
  }
}
BENCHMARK(BM_UploadAndPresent)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
