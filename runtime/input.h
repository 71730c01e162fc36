// The runtime's own input events; the host translates its window events into these.
#pragma once

#include <string>
#include <vector>

#include "runtime/geometry.h"

namespace orvik::rt {

enum class Key { Character, Escape, Space, Return, BackSpace, Delete, Left, Right, Up, Down, Home, End, Tab, Other };

struct KeyEvent {
  Key key = Key::Other;
  char32_t ch = 0;       // the character for Key::Character (and ' ' for Space)
  bool repeat = false;   // sent again by a key held down
};

struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Text };
  Kind kind = Kind::MouseMove;
  double x = 0, y = 0;  // stage coordinates, for mouse events
  KeyEvent key;         // KeyDown, KeyUp
  std::string text;     // Text: typed UTF-8

  static InputEvent move(double x, double y) { return {Kind::MouseMove, x, y, {}, {}}; }
  static InputEvent down(double x, double y) { return {Kind::MouseDown, x, y, {}, {}}; }
  static InputEvent up(double x, double y) { return {Kind::MouseUp, x, y, {}, {}}; }
  static InputEvent key_down(KeyEvent k) { return {Kind::KeyDown, 0, 0, k, {}}; }
  static InputEvent key_up(KeyEvent k) { return {Kind::KeyUp, 0, 0, k, {}}; }
  static InputEvent typed(std::string s) { return {Kind::Text, 0, 0, {}, std::move(s)}; }
};

// What a clip that plays by keyboard offers while it waits for a shot: the stage points the
// arrow keys step the pointer between (the lines its gun can aim at), and whether Space presses
// the button there as Return does (a clip that uses Space for something else says no).
struct KeyAim {
  std::vector<Point> points;
  bool space_presses = true;
};

}  // namespace orvik::rt
