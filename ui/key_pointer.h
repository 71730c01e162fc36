// KeyPointer: the game played by keyboard (and by a gamepad, which the host turns into the same
// keys) through the pointer events a mouse would cause, so every rule made for the mouse holds.
// The arrows move the pointer: round the lines of a gun that waits for its shot (the aim a clip
// offers through key_aim), or else from button to button, which lights the button as the mouse
// over it would. Return, and Space unless the aim keeps Space for itself, press the left button
// where the pointer is and release it with the key, so a key held is a button held.
#pragma once

#include <optional>
#include <vector>

#include "runtime/clip.h"

namespace orvik::ui {

class KeyPointer : public rt::Clip {
 public:
  KeyPointer();

 private:
  void key_down(const rt::KeyEvent& k);
  void key_up(const rt::KeyEvent& k);
  // Moves the pointer to the next place in direction (dx, dy), if there is one.
  void step(double dx, double dy);
  // Where the pointer stands, counting a move sent this tick that the stage has yet to make.
  rt::Point pointer() const;
  std::optional<rt::KeyAim> aim() const;
  std::vector<rt::Point> buttons() const;

  std::optional<rt::Key> held_;  // the key holding the left button down
  rt::Point sent_{};
  uint64_t sent_tick_ = ~0ull;
};

// The place among `places` that an arrow in direction (dx, dy) leads to from `from`: the nearest
// one ahead, a place straight on counting as nearer than one off to the side. None ahead: the
// nearest place of all when `from` is none of them (a first press), else none.
std::optional<rt::Point> next_place(rt::Point from, double dx, double dy, const std::vector<rt::Point>& places);

}  // namespace orvik::ui
