// LessonGun: its pose on the loop and its aim.
#include "lessons/lesson_gun.h"

namespace orvik::lessons {

LessonGun::LessonGun(int n) : rt::Clip(gun_frames(n)), n_(n) {
  // The board gun's mount spreads wings behind the bug; on a lesson's tight ring they would run
  // off the stage's top and over the lesson text, so lessons have a compact cradle.
  mount_ = create<rt::Clip>("mount", 0);
  mount_->symbol = "lesson_gun";
  ball_ = create<game::Ball>("ball", 1);
  ball_->xscale = ball_->yscale = kLoadedBugScale;
  stand();
}

void LessonGun::go(int frame) {
  goto_and_stop(frame);
  stand();
}

void LessonGun::stand() {
  const game::GunPose p = gun_pose(current_frame(), n_);
  for (rt::Clip* c : {static_cast<rt::Clip*>(ball_), mount_}) {
    c->x = p.x;
    c->y = p.y;
    c->rotation = p.rotation;
  }
}

void LessonGun::aim(rt::Point p) {
  const Aim a = aim_at(p, n_);
  at = a.at;
  dframe = a.dframe;
  step();
}

void LessonGun::step() {
  const game::GunStep s = game::step_round_loop(current_frame(), dframe, total_frames());
  ready_to_shoot = s.arrived;
  if (!s.arrived) go(s.frame);
}

void LessonGun::aim_now(rt::Point p) {
  const Aim a = aim_at(p, n_);
  at = a.at;
  dframe = a.dframe;
  go(dframe);
  ready_to_shoot = false;
}

}  // namespace orvik::lessons
