// The game's entry. Until the movie's root exists it shows the renderer's demo scene: a game-like
// stage of pulsing bugs that answers the mouse. F11 switches full screen, Escape quits.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "art/art_files.h"
#include "host/screen.h"
#include "render/renderer.h"
#include "tools/demo/scenes.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "orvik: cannot start SDL: %s\n", SDL_GetError());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvik", SDL_GetError(), nullptr);
    return 1;
  }
  try {
    orvik::host::Screen screen("Orvik", false);
    orvik::render::ArtCache art(orvik::art::art_files());
    orvik::render::Renderer renderer(art);
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::demo::build_busy_stage(stage);

    const Uint32 tick_ms = 1000 / orvik::rt::kTicksPerSecond;
    Uint32 next = SDL_GetTicks();
    for (bool running = true; running;) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) screen.set_fullscreen(!screen.fullscreen());
        if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
          const int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
          const int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
          auto p = screen.to_stage(mx, my);
          if (!p) continue;
          if (e.type == SDL_MOUSEMOTION) stage.push_input(orvik::rt::InputEvent::move(p->x, p->y));
          if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
            stage.push_input(orvik::rt::InputEvent::down(p->x, p->y));
          if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
            stage.push_input(orvik::rt::InputEvent::up(p->x, p->y));
        }
      }
      const Uint32 now = SDL_GetTicks();
      if (static_cast<Sint32>(now - next) >= 0) {
        stage.tick();
        next += tick_ms;
        if (static_cast<Sint32>(now - next) > 200) next = now;  // after a stall, don't race to catch up
        screen.draw(renderer, stage);
      } else {
        SDL_Delay(1);
      }
    }
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "orvik: %s\n", ex.what());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvik", ex.what(), nullptr);
    SDL_Quit();
    return 1;
  }
  SDL_Quit();
  return 0;
}
