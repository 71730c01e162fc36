// The runtime's own input events; the host translates its window events into these.
#pragma once

#include <string>

namespace orvik::rt {

enum class Key { Character, Escape, Space, Return, BackSpace, Delete, Left, Right, Up, Down, Home, End, Tab, Other };

struct KeyEvent {
  Key key = Key::Other;
  char32_t ch = 0;  // the character for Key::Character (and ' ' for Space)
};

struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, Text };
  Kind kind = Kind::MouseMove;
  double x = 0, y = 0;  // stage coordinates, for mouse events
  KeyEvent key;         // KeyDown
  std::string text;     // Text: typed UTF-8

  static InputEvent move(double x, double y) { return {Kind::MouseMove, x, y, {}, {}}; }
  static InputEvent down(double x, double y) { return {Kind::MouseDown, x, y, {}, {}}; }
  static InputEvent up(double x, double y) { return {Kind::MouseUp, x, y, {}, {}}; }
  static InputEvent key_down(KeyEvent k) { return {Kind::KeyDown, 0, 0, k, {}}; }
  static InputEvent typed(std::string s) { return {Kind::Text, 0, 0, {}, std::move(s)}; }
};

}  // namespace orvik::rt
