// BallAnim: the states of a bug's inner clip, their poses, effects and end actions.
#include "game/ball_anim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/ball.h"
#include "game/bug_kind.h"
#include "runtime/stage.h"

namespace orvik::game {
namespace {

// The inner clip's timeline: one frame per tick of each state.
constexpr int kIdleFrame = 1;
constexpr int kAppearFirst = 2;                                 // 2..6
constexpr int kChainblowFirst = kAppearFirst + kAppearTicks;    // 7..21
constexpr int kBlowFirst = kChainblowFirst + kChainblowTicks;   // 22..36
constexpr int kDissappearFrame = kBlowFirst + kBlowTicks;       // 37
constexpr int kNewBallFirst = kDissappearFrame + 1;             // 38..61
constexpr int kNoNoFirst = kNewBallFirst + kNewBallLoop;        // 62..71
constexpr int kShootFirst = kNoNoFirst + kNoNoTicks;            // 72..83
constexpr int kAnimFrames = kShootFirst + kRainbowShootTicks - 1;

// Effect pictures drawn over the bug (and over its web) while it bursts or explodes.
constexpr int kFxDepth = 3;
constexpr int kSparkleFrames = kAppearTicks;
constexpr int kBurstFrames = kChainblowTicks;
constexpr int kBlastFrames = kBlowTicks;

int first_frame(BallState s) {
  switch (s) {
    case BallState::Idle: return kIdleFrame;
    case BallState::Appear: return kAppearFirst;
    case BallState::Chainblow: return kChainblowFirst;
    case BallState::Blow: return kBlowFirst;
    case BallState::Dissappear: return kDissappearFrame;
    case BallState::NewBall: return kNewBallFirst;
    case BallState::NoNo: return kNoNoFirst;
    case BallState::Shoot:
    case BallState::Shoot2: return kShootFirst;
  }
  return kIdleFrame;
}

struct Label {
  const char* name;
  BallState state;
};
constexpr Label kLabels[] = {{"appear", BallState::Appear},       {"chainblow", BallState::Chainblow},
                             {"blow", BallState::Blow},           {"dissappear", BallState::Dissappear},
                             {"new_ball", BallState::NewBall},    {"nono", BallState::NoNo},
                             {"shoot", BallState::Shoot},         {"shoot2", BallState::Shoot2}};

void raise_above_board(Ball& b) {
  rt::Clip* parent = b.parent();
  if (!parent) return;
  int depth = b.depth() + kRaiseDepth;
  while (parent->child_at(depth)) ++depth;  // never push another bug down
  b.swap_depths(depth);
}

}  // namespace

BallAnim::BallAnim() : rt::Clip(kAnimFrames) {
  symbol = "bug";
  for (const Label& l : kLabels) add_label(l.name, first_frame(l.state));
  on_enter_frame = [this] { tick(); };
}

Ball& BallAnim::owner() const { return *static_cast<Ball*>(parent()); }

int BallAnim::elapsed() const {
  const uint64_t now = stage() ? stage()->ticks() : start_tick_;
  return static_cast<int>(now - start_tick_);
}

int BallAnim::length() const {
  switch (state_) {
    case BallState::Appear: return kAppearTicks;
    case BallState::Chainblow: return kChainblowTicks;
    case BallState::Blow: return kBlowTicks;
    case BallState::NoNo: return kNoNoTicks;
    case BallState::Shoot: return owner().current_frame() == kRainbow ? kRainbowShootTicks : kLandingPoseTicks;
    case BallState::Shoot2: return owner().current_frame() == kRainbow ? kRainbowShoot2Ticks : kLandingPoseTicks;
    default: return 0;  // idle, the fall away and the loaded pose never end by themselves
  }
}

void BallAnim::start(const std::string& label) {
  for (const Label& l : kLabels) {
    if (label == l.name) {
      begin(l.state);
      return;
    }
  }
}

void BallAnim::glance(int side) {
  if (state_ != BallState::Idle) return;
  glance_ticks_ = kGlanceTicks;
  glance_side_ = side;
}

void BallAnim::hold() {
  glance_ticks_ = 0;
  state_ = BallState::Idle;
  rotation = 0;
  show(kIdleFrame);
}

void BallAnim::begin(BallState s) {
  Ball& b = owner();
  // A bug waiting for its bomb frame takes it now: whatever starts next (a neighbour's blast
  // setting it off, the level's fly-apart) must not be overwritten by the waiting rise.
  if (rise_pending_) take_bomb_frame();
  glance_ticks_ = 0;
  state_ = s;
  start_tick_ = stage() ? stage()->ticks() : 0;
  if (s == BallState::Chainblow || s == BallState::Blow || s == BallState::Dissappear) raise_above_board(b);
  if (s == BallState::Dissappear) {
    if (stage()) b.dx += stage()->random(21) - 10;
    // Tumble the way it flies, faster the harder it was pushed.
    spin_ = (b.dx < 0 ? -1.0 : 1.0) * (9 + std::min(9.0, std::abs(b.dx) / 3));
  }
  if (s != BallState::Dissappear && s != BallState::NoNo) rotation = 0;
  show(first_frame(s));
}

void BallAnim::tick() {
  if (!stage()) return;
  Ball& b = owner();
  const uint64_t now = stage()->ticks();
  if (rise_pending_ && now >= rise_tick_) {
    begin(BallState::Appear);
    return;
  }
  if (glance_ticks_ > 0 && state_ == BallState::Idle) {
    // Turns its head to one side and back.
    --glance_ticks_;
    const double t = static_cast<double>(kGlanceTicks - glance_ticks_) / kGlanceTicks;
    rotation = (glance_side_ ? 14.0 : -14.0) * std::sin(std::numbers::pi * t);
  }
  if (state_ == BallState::Idle || now <= start_tick_) return;
  const int step = static_cast<int>(now - start_tick_);
  switch (state_) {
    case BallState::Dissappear:
      b.x += b.dx / 2;
      b.y += b.dy / 2;
      b.dy += 5;
      rotation += spin_;
      if (b.y > kFallAwayY) b.remove();
      return;
    case BallState::NewBall:
      if (b.nono) {
        b.nono = false;
        begin(BallState::NoNo);
        return;
      }
      show(kNewBallFirst + step % kNewBallLoop);
      return;
    default:
      if (step >= length()) {
        finish();
      } else {
        show(first_frame(state_) + step);
      }
  }
}

void BallAnim::take_bomb_frame() {
  Ball& b = owner();
  rise_pending_ = false;
  if (b.current_frame() < 10) b.goto_and_stop(b.current_frame() + kBombOffset);
  b.showbomb = false;
}

void BallAnim::settle() {
  if (state_ == BallState::Idle || !stage()) return;
  const int len = length();
  if (len > 0 && elapsed() >= len) finish();
}

void BallAnim::finish() {
  Ball& b = owner();
  const BallState ended = state_;
  switch (ended) {
    case BallState::Appear:
      hold();
      return;
    case BallState::NoNo:
      begin(BallState::NewBall);
      return;
    case BallState::Chainblow: {
      state_ = BallState::Idle;  // ended before the callback runs, so it never runs twice
      if (auto cb = b.onChainblowComplete) cb();
      if (b.removed()) return;
      if (b.showbomb && b.current_frame() < 10) {
        // It stays on the board and takes its bomb frame on the next tick.
        hold();
        drop_fx();
        rise_pending_ = true;
        rise_tick_ = stage()->ticks() + 1;
      } else {
        b.remove();
      }
      return;
    }
    case BallState::Blow: {
      state_ = BallState::Idle;
      if (auto cb = b.onBlowComplete) cb();
      b.remove();
      return;
    }
    case BallState::Shoot:
    case BallState::Shoot2:
      if (b.current_frame() == kRainbow) {
        state_ = BallState::Idle;
        if (auto cb = b.onShootComplete) cb();
        b.remove();
      } else {
        hold();
      }
      return;
    default:
      return;
  }
}

void BallAnim::show(int frame) {
  goto_and_stop(frame);
  pose();
}

void BallAnim::set_fx(const char* name, int frames, int frame) {
  Ball& b = owner();
  rt::Clip* fx = b.child_ptr("fx");
  if (!fx) fx = b.create<rt::Clip>("fx", kFxDepth);
  fx->symbol = name;
  fx->art_frame = std::clamp(frame, 1, frames);
}

void BallAnim::drop_fx() {
  if (rt::Clip* fx = owner().child_ptr("fx")) fx->remove();
}

// The pictures of the states: the bug's picture is scaled, turned and faded here, and the
// burst, blast and sparkle effects are drawn over it. Nothing here changes the rules.
void BallAnim::pose() {
  Ball& b = owner();
  const int s = current_frame() - first_frame(state_);
  double scale = 100, sx = 100, sy = 100, a = 100, light = 100;
  switch (state_) {
    case BallState::Idle:
    case BallState::Dissappear:
      drop_fx();
      break;
    case BallState::Appear: {
      static constexpr double kScale[kAppearTicks] = {55, 84, 114, 104, 100};
      static constexpr double kLight[kAppearTicks] = {190, 160, 130, 110, 100};
      scale = kScale[s];
      light = kLight[s];
      a = std::min(100.0, 55.0 + 25.0 * s);
      set_fx("bug_sparkle", kSparkleFrames, s + 1);
      break;
    }
    case BallState::Chainblow:
      if (b.showbomb) {
        // A bug turning into a bomb gathers itself in the burst instead of vanishing.
        const double t = std::sin(std::numbers::pi * s / (kChainblowTicks - 1));
        scale = 100 - 24 * t;
        light = 100 + 90 * t;
      } else {
        scale = 100 + 9.0 * std::min(s, 5);
        light = 100 + 30.0 * std::min(s, 5);
        a = std::max(0.0, 100 - 21.0 * s);
      }
      set_fx("bug_burst", kBurstFrames, s + 1);
      break;
    case BallState::Blow:
      scale = 100 + 14.0 * std::min(s, 4);
      light = 100 + 70.0 * std::min(s, 4);
      a = std::max(0.0, 100 - 28.0 * s);
      set_fx("bomb_blast", kBlastFrames, s + 1);
      break;
    case BallState::NewBall:
      scale = 100 + 3.5 * std::sin(2 * std::numbers::pi * s / kNewBallLoop);
      drop_fx();
      break;
    case BallState::NoNo:
      rotation = 17 * std::sin(std::numbers::pi * s / 2.4) * (1 - static_cast<double>(s) / kNoNoTicks);
      drop_fx();
      break;
    case BallState::Shoot:
    case BallState::Shoot2:
      if (b.current_frame() == kRainbow) {
        light = 100 + 55 * std::abs(std::sin(std::numbers::pi * s / 4));
        sy = 100 + 10 * std::sin(std::numbers::pi * s / 6);
      } else if (s < kLandingPoseTicks) {
        static constexpr double kSquash[kLandingPoseTicks] = {9, 5, -3, 2, -1, 0};
        sx = 100 + kSquash[s];
        sy = 100 - kSquash[s];
      }
      drop_fx();
      break;
  }
  xscale = scale * sx / 100;
  yscale = scale * sy / 100;
  alpha = a;
  brightness = light;
  // The web goes with the bug it held.
  if (Cage* c = b.cage()) c->alpha = a;
}

}  // namespace orvik::game
