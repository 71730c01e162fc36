// BallAnim: a bug's inner animation clip `ball`. It draws the bug and plays the labelled states
// the game starts by name, each with its length and end action, counted in stage ticks.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/clip.h"

namespace orvik::game {

class Ball;

enum class BallState { Idle, Appear, Chainblow, Blow, Dissappear, NewBall, NoNo, Shoot, Shoot2 };

// Lengths in ticks of the states that end by themselves.
inline constexpr int kAppearTicks = 5;
inline constexpr int kChainblowTicks = 15;
inline constexpr int kBlowTicks = 15;
inline constexpr int kNoNoTicks = 10;
inline constexpr int kRainbowShootTicks = 12;
inline constexpr int kRainbowShoot2Ticks = 8;  // `shoot2`: the rainbow's shorter crossing
inline constexpr int kLandingPoseTicks = 6;  // the shoot pose of every other kind
inline constexpr int kNewBallLoop = 24;
// Bugs that burst, explode or fall away are drawn above every board bug.
inline constexpr int kRaiseDepth = 65536;
// A bug leaving the board is gone once it is this far down inside the board container.
inline constexpr double kFallAwayY = 600;

class BallAnim : public rt::Clip {
 public:
  BallAnim();

  BallState state() const { return state_; }
  // Ticks since the state started (0 on the tick it started).
  int elapsed() const;
  // How long the state lasts (0 for those that never end by themselves).
  int length() const;
  // Starts a state by label (see Ball::start); an unknown label leaves the bug as it is.
  void start(const std::string& label);
  void hold();
  // A short look aside while idle (side 0 or 1); any state started meanwhile ends it.
  void glance(int side);
  // Runs the end action of a state that falls due on this tick but has not yet run, so that
  // every bug whose animation ends on a tick is finished before a blast or a fall looks at the
  // board on that tick.
  void settle();

 private:
  // The burst of a bug that stays as a bomb has ended: it takes its bomb frame (frame number + 20).
  void take_bomb_frame();
  Ball& owner() const;
  void tick();
  void begin(BallState s);
  void finish();
  void show(int frame);
  void pose();
  void set_fx(const char* symbol, int frames, int frame);
  void drop_fx();

  BallState state_ = BallState::Idle;
  uint64_t start_tick_ = 0;
  bool rise_pending_ = false;
  uint64_t rise_tick_ = 0;
  double spin_ = 0;
  int glance_ticks_ = 0;
  int glance_side_ = 0;
};

inline constexpr int kGlanceTicks = 8;

}  // namespace orvik::game
