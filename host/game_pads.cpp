// GamePads: controllers opened and closed as they come and go; buttons and the stick as keys.
#include "host/game_pads.h"

#include <cstdio>
#include <optional>

namespace orvik::host {
namespace {

// A stick pushed past this presses its arrow; back under the lower mark releases it.
constexpr Sint16 kStickPress = 16000;
// The gap between the marks keeps a trembling stick from repeating its arrow: 16500 presses, 12000
// changes nothing, 7000 releases.
constexpr Sint16 kStickRelease = 8000;
// Held-key slots for the sticks, apart from the buttons' numbers.
constexpr int kStickSlot = 1000;

std::optional<rt::Key> key_of(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return rt::Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return rt::Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return rt::Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return rt::Key::Right;
    case SDL_CONTROLLER_BUTTON_A: return rt::Key::Return;
    case SDL_CONTROLLER_BUTTON_X: return rt::Key::Tab;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return rt::Key::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

GamePads::~GamePads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool GamePads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index; in the removal, button and axis events it
      // is the instance id, which is what pads_ is keyed by.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        std::fprintf(stderr, "orvik: cannot open game controller %d: %s\n", e.cdevice.which, SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts the opens of a controller, so this close only undoes the extra open and the one
      // in pads_ stays usable.
      if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        // A pad pulled out with a button down may send no release for it, so its held keys are let
        // go here, before it is forgotten.
        release_all(it->first);
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(e.caxis.which, e.caxis.axis, e.caxis.value);
      return true;
    default:
      return false;
  }
}

// Held keys are tracked by button, not by key: B and Start both send Escape, and each sends its
// own press and release. A repeated press, or a release without a recorded press, sends nothing.
void GamePads::button(SDL_JoystickID id, Uint8 button, bool down) {
  const std::optional<rt::Key> key = key_of(button);
  if (!key) return;
  const auto slot = std::make_pair(id, static_cast<int>(button));
  if (down) {
    if (held_.count(slot)) return;
    held_[slot] = *key;
    sink_(rt::KeyEvent{*key, 0}, true);
  } else if (held_.erase(slot)) {
    sink_(rt::KeyEvent{*key, 0}, false);
  }
}

// Each axis holds at most one arrow. A jump from 20000 to -20000 on the horizontal axis releases
// Right and presses Left in the same call, with no event from the middle needed.
void GamePads::axis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
  const int way = value >= kStickPress ? 1 : value <= -kStickPress ? -1 : 0;
  // With way at 0 this falls to Left or Up, which means nothing; the code below uses it only when
  // way is not 0.
  const rt::Key toward = way > 0 ? (x ? rt::Key::Right : rt::Key::Down) : (x ? rt::Key::Left : rt::Key::Up);
  const auto slot = std::make_pair(id, kStickSlot + axis);
  if (const auto held = held_.find(slot); held != held_.end()) {
    if (way != 0 && held->second == toward) return;  // still pushed that way
    const bool near_middle = value < kStickRelease && value > -kStickRelease;
    // A held arrow survives here at 12000, for example, while a stick that was not held passes
    // over this block and stops at the next test.
    if (way == 0 && !near_middle) return;  // between the two marks: no change
    sink_(rt::KeyEvent{held->second, 0}, false);
    held_.erase(held);
  }
  if (way == 0) return;
  held_[slot] = toward;
  sink_(rt::KeyEvent{toward, 0}, true);
}

// Sends a key up for everything this controller holds, buttons and stick alike, and leaves the
// other controllers' keys down.
void GamePads::release_all(SDL_JoystickID id) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->first.first == id) {
      sink_(rt::KeyEvent{it->second, 0}, false);
      // erase returns the next entry, which keeps the walk valid after a removal.
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace orvik::host
