// Ball: the bug clip. Its frame number is its kind; it carries the web cage on frames 1..28 and
// the strong bug's push gauge on frames 11..19, the inner animation clip `ball` that draws it,
// the fields every board rule keeps on a bug, and pulses while it is a special bug or a bomb.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/clip.h"

namespace orvik::game {

class BallAnim;

// Whoever can play a sound for a clip below it (the game clip does), and stop one.
class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual void snd(const std::string& name) = 0;
  virtual void sndstop(const std::string&) {}
};

// Plays `name` through the nearest SoundHost above `from`, else through the movie root's sound
// layer; silent when neither exists.
void request_sound(rt::Clip& from, const std::string& name);
// Stops `name` the same way.
void request_sound_stop(rt::Clip& from, const std::string& name);

// The web: frame 1 open, 2..9 closing (entering 2 sounds `lock`), 10 locked.
class Cage : public rt::Clip {
 public:
  Cage();
  bool caged() const { return current_frame() != 1; }
};

// The strong bug's push gauge: 22 frames that rest on frame 1. Started, it sets its bug's
// `power` to 2 on frame 1 and 3 from frame 11 on; on frame 22 it fires the shot itself through
// the mouse-up handler of the clip holding the bug (the gun) and returns to frame 1.
inline constexpr int kGaugeFrames = 22;
inline constexpr int kGaugeFullFrame = 11;
class Gauge : public rt::Clip {
 public:
  Gauge();
};

class Ball : public rt::Clip {
 public:
  Ball();

  // The cage (10 frames: 1 open, 2..9 closing, 10 locked) and the gauge (22 frames), when present.
  Cage* cage() const { return dynamic_cast<Cage*>(child_ptr("cage")); }
  Gauge* gauge() const { return dynamic_cast<Gauge*>(child_ptr("scale")); }
  // The inner animation clip `ball`, which draws the bug and plays its states.
  BallAnim& anim() const { return *anim_; }
  // Starts an animation state by its label: "appear", "chainblow", "blow", "dissappear",
  // "new_ball", "shoot"; `hold()` puts the bug back on its still idle pose; `glance` gives an
  // idle bug a short look aside (to one of two sides).
  void start(const std::string& state);
  void hold();
  void glance(int side);
  // A bomb whose blast is under way.
  bool exploding() const;

  // ---- the bug record ----
  bool bomb = false;  // placed or made as a bomb
  // Match-search marks: `c` joined a group; c1..c8 a universal bug joined that colour's group.
  int c = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c7 = 0, c8 = 0;
  int r = 0;             // size of the largest group it belongs to
  bool _bomb = false;    // fourth bug added to a group
  int morph = 0;         // universal bugs: colour of the group it is the fourth of (0 = none)
  bool showbomb = false;  // adventure: turns into a bomb when its chainblow ends
  int left_allowed = 0, right_allowed = 0, top_allowed = 0, bottom_allowed = 0;
  int i = 0, j = 0, det = 0;       // cell and chain depth of an exploding bomb
  std::optional<double> target_y;  // where a fall ends (the record's `y`; unset = not falling)
  double ly = 0;                   // where a fall starts
  double dx = 0, dy = 0;           // velocity while leaving the board
  bool nono = false;               // gun bug: shake the head once
  int power = 2;                   // strong gun bug: push strength of its gauge
  std::function<void()> onChainblowComplete, onBlowComplete, onShootComplete;
  // While an exploding bomb's blast is handled: its last plain victim, whether it set off
  // another bomb, whether it found no bug at all.
  rt::ClipRef _ball;
  bool blow = false;
  bool clear = false;

  // The c1..c8 mark of colour `num` (1..8); any other colour reads a scratch slot.
  int& c_mark(int num);
  void clear_marks();

 private:
  BallAnim* anim_ = nullptr;
  double phase_ = 0;
  int scratch_mark_ = 0;
};

}  // namespace orvik::game
