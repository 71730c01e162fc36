// The board's passing read-outs, drawn over play and never in its way (none takes a click, none
// holds up a tick of the game): the points a pass earns rising from its group, the ribbons that
// call out a sub-level's start, its tally and a rescue, and the red flash of a refused line.
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"
#include "runtime/value.h"

namespace orvik::game {

// "+N" rising from where a pass scored, then fading. While it shows, the pass may still add
// points (a bomb's blast ends later than the group's burst): it takes the new total and a
// little jump each time.
inline constexpr int kPointsTicks = 32;
class PointsPopup : public rt::Clip {
 public:
  PointsPopup();
  // The pass's total so far, and the stage point it rises from (the middle of what scored).
  void show(double points, double from_x, double from_y);
  rt::TextField& field() const { return *text_; }

 private:
  void tick();
  rt::Clip* body_;
  rt::TextField* text_;
  int age_ = 0;
  double from_y_ = 0;
};

// A ribbon with one or two lines of text, centred on its origin. It unrolls, holds and fades
// over `ticks`, then removes itself.
class Callout : public rt::Clip {
 public:
  enum class Look { Level = 1, Warning = 2, Done = 3 };
  Callout(Look look, const std::string& title, const std::string& detail, int ticks);
  int ticks_left() const { return ticks_ - age_; }

 private:
  void tick();
  rt::Clip* body_;
  int ticks_;
  int age_ = 0;
};

// The refused line glows red a moment: the rectangle of the aim outline, in the board
// container's pixels, filled and edged in red, gone in 10 ticks.
inline constexpr int kRefuseFlashTicks = 10;
class RefuseFlash : public rt::Clip {
 public:
  explicit RefuseFlash(rt::Rect line);

 private:
  void draw();
  rt::Rect line_;
  int age_ = 0;
};

}  // namespace orvik::game
