// orvik-bare-present [SECONDS] [--texture]: the least a game that shows whole frames pays on this
// machine. A desktop-full-screen window, as the game opens, gets a full frame copied into its
// surface and presented 25 times a second, through the same SDL path as the game's screen, until
// it is closed (or SECONDS have passed). With --texture, through the path the game used before:
// a streaming texture copied to the window by SDL's software renderer. The figures script
// measures its CPU time beside the game's.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  const bool texture = argc > 2 && std::strcmp(argv[2], "--texture") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "orvik-bare-present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("Orvik bare present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window) {
    std::fprintf(stderr, "orvik-bare-present: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = texture ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* streaming = nullptr;
  int tex_w = 0, tex_h = 0;
  std::vector<unsigned char> frame;
  const Uint64 start = SDL_GetTicks64();
  Uint64 next = start;
  for (int n = 0;; ++n) {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
    if (quit || (seconds > 0 && static_cast<double>(SDL_GetTicks64() - start) > seconds * 1000)) break;
    if (renderer) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      if (!streaming || w != tex_w || h != tex_h) {
        if (streaming) SDL_DestroyTexture(streaming);
        streaming = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        tex_w = w;
        tex_h = h;
        frame.assign(static_cast<size_t>(w) * h * 4, 0x80);
      }
      void* pixels = nullptr;
      int pitch = 0;
      frame[static_cast<size_t>(n) % frame.size()] ^= 0xFF;
      if (streaming && SDL_LockTexture(streaming, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < h; ++y) {
          std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<size_t>(y) * pitch,
                      frame.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
        }
        SDL_UnlockTexture(streaming);
        SDL_RenderCopy(renderer, streaming, nullptr, nullptr);
        SDL_RenderPresent(renderer);
      }
    }
    SDL_Surface* surface = renderer ? nullptr : SDL_GetWindowSurface(window);
    if (surface) {
      const size_t row = static_cast<size_t>(surface->w) * 4;
      if (frame.size() != row * surface->h) {
        frame.resize(row * surface->h);
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<unsigned char>(i * 7 + i / row);
      }
      // A different frame each time, as a game's would be.
      frame[static_cast<size_t>(n) % frame.size()] ^= 0xFF;
      for (int y = 0; y < surface->h; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    frame.data() + y * row, row);
      }
      SDL_UpdateWindowSurface(window);
    }
    next += 40;
    const Uint64 now = SDL_GetTicks64();
    if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
  }
  if (streaming) SDL_DestroyTexture(streaming);
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
