// The turn's read-outs beside the board: the gun clip that carries the loaded bug round the rim,
// the hint arrow, the announcement of a special next bug, the swap control and its slot.
#pragma once

#include <functional>
#include <string>

#include "game/ball.h"
#include "game/gun_rules.h"
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::game {

// The gun: 281 frames round the board, each standing its loaded bug `ball` (and the mount
// around it) on that point of the path, turned to face the board.
class Gun : public rt::Clip {
 public:
  Gun();
  Ball* ball() const { return ball_; }
  // Jumps to a frame and stands the bug there at once (frame scripts would wait for the end of
  // the running script, and the reload reads the bug's place on the same tick).
  void go(int frame);

  std::string dir = "top";  // the side it is aimed from
  int xx = 0, yy = 0;       // the aimed line (see Aim)
  bool ready_to_shoot = false;

 private:
  void stand();
  Ball* ball_;
  rt::Clip* mount_;
};

// The hint arrow over an entry cell, pointing into the line; `vanish` plays its 10-tick going.
inline constexpr int kArrowLoop = 16;
inline constexpr int kArrowVanishTicks = 10;
class HintArrow : public rt::Clip {
 public:
  HintArrow();

 private:
  rt::Clip* picture_;
};

// The announcement of a special next bug: 36 ticks showing `bonusbugtext_`.
inline constexpr int kBonusTextTicks = 36;
class BonusText : public rt::Clip {
 public:
  explicit BonusText(std::function<std::string()> text);
  void announce();
  bool showing() const { return ticks_left_ > 0; }

 private:
  void tick();
  rt::Clip* body_;
  int ticks_left_ = 0;
};

// The swap control over the next bug: a click on it, or a right-button release reported by the
// host, calls `swap`.
class SwapControl : public rt::Clip {
 public:
  explicit SwapControl(std::function<void()> swap);
};

}  // namespace orvik::game
