// Ball: the bug clip. Its frame number is its kind; it carries the web cage on frames 1..28 and
// the strong bug's push gauge on frames 11..19, and pulses while it is a special bug or a bomb.
#pragma once

#include "runtime/clip.h"

namespace orvik::game {

class Ball : public rt::Clip {
 public:
  Ball();
  // The cage (10 frames: 1 open, 2..9 closing, 10 locked) and the gauge (22 frames), when present.
  rt::Clip* cage() const { return child_ptr("cage"); }
  rt::Clip* gauge() const { return child_ptr("scale"); }

 private:
  double phase_ = 0;
};

}  // namespace orvik::game
