// GamePads: SDL's game controllers as a keyboard. The pad and the left stick are the arrows, A is
// Return (held, it holds the button down), X is Tab (the swap), B and Start are Escape (step
// back, pause). Controllers plugged in or out while the game runs are picked up and let go.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>

#include "runtime/input.h"

namespace orvik::host {

class GamePads {
 public:
  using KeySink = std::function<void(const rt::KeyEvent& key, bool down)>;
  explicit GamePads(KeySink sink) : sink_(std::move(sink)) {}
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  // A controller event (plugged in or out, a button, an axis): handled, true; anything else false.
  // SDL reports the controllers present at start as plugged in, so these are all it needs.
  bool handle(const SDL_Event& e);
  size_t count() const { return pads_.size(); }

 private:
  void button(SDL_JoystickID id, Uint8 button, bool down);
  void axis(SDL_JoystickID id, Uint8 axis, Sint16 value);
  void release_all(SDL_JoystickID id);

  KeySink sink_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // Keys a controller holds down: a button, or a stick's direction (−1 or +1 on an axis).
  std::map<std::pair<SDL_JoystickID, int>, rt::Key> held_;
};

}  // namespace orvik::host
