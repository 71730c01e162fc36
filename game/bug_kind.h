// Bug kinds: a bug's kind is its frame number 1..38; these read what a frame number means.
#pragma once

#include <cstdint>

namespace orvik::game {

inline constexpr int kBugFrames = 38;
inline constexpr int kUniversal = 9;
inline constexpr int kRainbow = 10;
inline constexpr int kStrongUniversal = 19;
inline constexpr int kDestroyer = 20;
inline constexpr int kBombOffset = 20;            // a plain bug of colour d becomes bomb 20 + d
inline constexpr int kLandedDestroyerBase = 30;   // a landed destroyer shows colour d as 30 + d

// 1..8 a colour, 9 universal, 0 matches nothing.
inline int colour_digit(int frame) { return frame % 10; }
inline bool is_plain(int frame) { return frame >= 1 && frame <= 8; }
inline bool is_strong(int frame) { return frame >= 11 && frame <= 19; }
inline bool is_bomb_frame(int frame) { return frame >= 21 && frame <= 28; }
inline bool is_landed_destroyer(int frame) { return frame >= 31 && frame <= 38; }
inline bool is_universal_digit(int frame) { return colour_digit(frame) == 9; }
// The frame a destroyer takes when it lands on a bug of colour digit `entry_digit`. The bug clip
// has no landed picture for the universal colour, so a destroyer shot into a universal bug keeps
// its own destroyer frame; the pass that follows clears it together with every universal bug.
inline int landed_destroyer_frame(int entry_digit) {
  return entry_digit >= 1 && entry_digit <= 8 ? kLandedDestroyerBase + entry_digit : kDestroyer;
}
// The frame a rainbow gives a bug it passes, for a colour draw of 0..7: that colour in the bug's
// own kind (a bomb stays a bomb, a universal bug turns plain).
inline int recoloured(int frame, int colour_draw) { return colour_draw + 1 + 10 * (frame / 10); }
// Frames that carry a web cage.
inline bool has_cage(int frame) { return frame >= 1 && frame <= 28; }
// Universal, rainbow, strong and destroyer bugs glow softly; bombs glow hard.
inline bool pulses_softly(int frame) { return frame == kUniversal || frame == kRainbow || is_strong(frame) || frame == kDestroyer; }

// Brightness in percent after `step` ticks of pulsing (0.2 radian a tick): 80..120 for the special
// kinds, 100..200 for bombs, 100 for everything else.
double pulse_brightness(int frame, double phase);
inline constexpr double kPulseStep = 0.2;

// The outline colour of a colour digit, 0xRRGGBB (grey for 9 and 0).
uint32_t line_colour(int digit);

}  // namespace orvik::game
