// LessonGun: a gun on a lesson board's ring — a compact mount and a loaded bug `ball`,
// stood on one of the loop's frames and stepped each tick towards the line under a pointer.
#pragma once

#include "game/ball.h"
#include "lessons/lesson_geometry.h"
#include "runtime/clip.h"

namespace orvik::lessons {

// The loaded bug sits a little smaller in the lesson gun's cradle than the bugs on the boards.
inline constexpr double kLoadedBugScale = 90;
// The gun's picture keeps within this distance of its bug's centre.
inline constexpr double kGunReach = 35;

class LessonGun : public rt::Clip {
 public:
  // A gun round an n-by-n board; place it on the board's origin.
  explicit LessonGun(int n);

  game::Ball* ball() const { return ball_; }
  int board_size() const { return n_; }
  // Jumps to a frame and stands the mount and the bug there at once.
  void go(int frame);
  // One tick of aiming at the line under `p` (board coordinates): the gun steps towards that
  // line's frame and is ready only when it already stood there.
  void aim(rt::Point p);
  // One tick towards the line it already aims at (its target held, as while a button is down).
  void step();
  // Puts the gun at once on the line under `p`.
  void aim_now(rt::Point p);

  EntryPoint at;  // the line it aims at
  int dframe = 1;
  bool ready_to_shoot = false;

 private:
  void stand();
  int n_;
  rt::Clip* mount_;
  game::Ball* ball_;
};

}  // namespace orvik::lessons
