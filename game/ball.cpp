// Ball: frames, children and pulsing of a bug.
#include "game/ball.h"

#include "game/bug_kind.h"

namespace orvik::game {

Ball::Ball() : rt::Clip(kBugFrames) {
  symbol = "bug";
  place(1, 28, "cage", 2, [] {
    auto c = std::make_shared<rt::Clip>(10);
    c->symbol = "cage";
    return c;
  });
  place(11, 19, "scale", 1, [] {
    auto g = std::make_shared<rt::Clip>(22);
    g->symbol = "bug_gauge";
    return g;
  });
  on_enter_frame = [this] {
    phase_ += kPulseStep;
    brightness = pulse_brightness(current_frame(), phase_);
  };
}

}  // namespace orvik::game
