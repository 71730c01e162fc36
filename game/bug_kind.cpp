// Bug kind helpers.
#include "game/bug_kind.h"

#include <cmath>

namespace orvik::game {

// Both helpers are plain lookups: a sine swings round a middle value picked by kind, and a digit
// outside 0..9 gets grey instead of reading past the colour table.
double pulse_brightness(int frame, double phase) {
  if (is_bomb_frame(frame)) return 150 + 50 * std::sin(phase);
  if (pulses_softly(frame)) return 100 + 20 * std::sin(phase);
  return 100;
}

uint32_t line_colour(int digit) {
  static constexpr uint32_t kColours[] = {0x7F7F7F, 0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00,
                                          0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x7F7F7F};
  return digit >= 0 && digit <= 9 ? kColours[digit] : 0x7F7F7F;
}

}  // namespace orvik::game
