/*
 * Checks how a bug's frame number decides its colour digit, cage, gauge and brightness pulse,
 * first through free functions and then on one Ball stepped through frames on a stage.
 */
#include "game/bug_kind.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ball.h"
#include "runtime/stage.h"

using namespace orvik::game;

TEST(BugKind, ColourDigitsAndKinds) {
  // Frames ten apart share a digit: 3, 13, 23 and 33 all give 3.
  EXPECT_EQ(colour_digit(3), 3);
  EXPECT_EQ(colour_digit(13), 3);
  EXPECT_EQ(colour_digit(23), 3);
  EXPECT_EQ(colour_digit(33), 3);
  EXPECT_EQ(colour_digit(kUniversal), 9);
  EXPECT_EQ(colour_digit(kStrongUniversal), 9);
  EXPECT_EQ(colour_digit(kRainbow), 0);
  EXPECT_EQ(colour_digit(kDestroyer), 0);
  EXPECT_TRUE(has_cage(28));
  EXPECT_FALSE(has_cage(31));
  EXPECT_EQ(line_colour(2), 0xFF8000u);
  EXPECT_EQ(line_colour(0), 0x7F7F7Fu);
}

TEST(BugKind, PulseRanges) {
  struct Case {
    int frame;
    double lo, hi;
  } cases[] = {{3, 100, 100}, {9, 80, 120}, {10, 80, 120}, {15, 80, 120}, {20, 80, 120}, {24, 100, 200}, {34, 100, 100}};
  for (const auto& c : cases) {
    // Seeded far outside the expected ranges so the first sample replaces both.
    double lo = 1e9, hi = -1e9;
    for (int t = 0; t < 64; ++t) {
      const double b = pulse_brightness(c.frame, t * kPulseStep);
      lo = std::min(lo, b);
      hi = std::max(hi, b);
    }
    // Discrete samples can miss the exact extreme, hence the half-unit tolerance.
    EXPECT_NEAR(lo, c.lo, 0.5) << c.frame;
    EXPECT_NEAR(hi, c.hi, 0.5) << c.frame;
  }
}

TEST(Ball, CarriesCageOnFramesUpTo28AndGaugeOnStrongFrames) {
  orvik::rt::Stage stage;
  auto* b = stage.root().create<Ball>("b", 1);
  struct Case {
    int frame;
    bool cage, gauge;
  } cases[] = {{1, true, false}, {10, true, false}, {11, true, true}, {19, true, true},
               {20, true, false}, {28, true, false}, {31, false, false}, {38, false, false}};
  // One ball serves all cases, so a jump must also drop what the last frame carried: the gauge
  // from 19 to 20, the cage from 28 to 31.
  for (const auto& c : cases) {
    b->goto_and_stop(c.frame);
    EXPECT_EQ(b->cage() != nullptr, c.cage) << c.frame;
    EXPECT_EQ(b->gauge() != nullptr, c.gauge) << c.frame;
    if (b->cage()) {
      EXPECT_EQ(b->cage()->total_frames(), 10);
    }
    if (b->gauge()) {
      EXPECT_EQ(b->gauge()->total_frames(), 22);
    }
  }
  b->goto_and_stop(24);
  for (int t = 0; t < 10; ++t) stage.tick();
  // Frame 24 pulses between 100 and 200, so ten ticks must have lifted it off the low end.
  EXPECT_GT(b->brightness, 100);
}
