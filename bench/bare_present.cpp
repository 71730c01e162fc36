// orvik-bare-present [SECONDS]: the least a game that shows whole frames pays on this machine. A
// desktop-full-screen window, as the game opens, gets a full frame copied into its surface and
// presented 25 times a second, through the same SDL path as the game's screen, until it is
// closed (or SECONDS have passed). The figures script measures its CPU time beside the game's.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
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
  std::vector<unsigned char> frame;
  const Uint64 start = SDL_GetTicks64();
  Uint64 next = start;
  for (int n = 0;; ++n) {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
    if (quit || (seconds > 0 && static_cast<double>(SDL_GetTicks64() - start) > seconds * 1000)) break;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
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
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
