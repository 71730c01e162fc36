// The bug's animation states: their lengths in ticks, their end actions and callbacks, the
// bomb a bursting bug may leave, the fall away, the head shake, and the raise above the board.
#include <gtest/gtest.h>

#include "game/ball.h"
#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "runtime/stage.h"

using namespace orvik;
using namespace orvik::game;

namespace {

struct BugOnStage {
  rt::Stage stage;
  rt::Clip* board = stage.root().create<rt::Clip>("balls_cont", 1);
  Ball* bug = board->create<Ball>("ball0", 7);
  rt::ClipRef ref = bug->ref();
  int chainblow_calls = 0, blow_calls = 0, shoot_calls = 0;

  explicit BugOnStage(int frame) {
    bug->goto_and_stop(frame);
    bug->onChainblowComplete = [this] { ++chainblow_calls; };
    bug->onBlowComplete = [this] { ++blow_calls; };
    bug->onShootComplete = [this] { ++shoot_calls; };
  }
  bool gone() const { return !ref; }
  void ticks(int n) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
};

struct StateCase {
  const char* label;
  int frame;
  bool showbomb;
  int ticks;               // until its end action
  bool removed;            // at the end
  int chainblow, blow, shoot;  // callbacks made
  int frame_after;         // one tick after the end (when still there)
};

const StateCase kStates[] = {
    {"appear", 23, false, kAppearTicks, false, 0, 0, 0, 23},
    {"chainblow", 4, false, kChainblowTicks, true, 1, 0, 0, 0},
    {"chainblow", 4, true, kChainblowTicks, false, 1, 0, 0, 24},   // stays, a bomb one tick later
    {"chainblow", 34, true, kChainblowTicks, true, 1, 0, 0, 0},    // only frames below 10 stay
    {"blow", 25, false, kBlowTicks, true, 0, 1, 0, 0},
    {"shoot", kRainbow, false, kRainbowShootTicks, true, 0, 0, 1, 0},
    {"shoot", 6, false, kLandingPoseTicks, false, 0, 0, 0, 6},     // a pose, then still
};

TEST(BallAnim, StatesEndAfterTheirLengthWithTheirActions) {
  for (const auto& c : kStates) {
    SCOPED_TRACE(std::string(c.label) + " on frame " + std::to_string(c.frame));
    BugOnStage t(c.frame);
    t.bug->showbomb = c.showbomb;
    t.stage.run_script([&] { t.bug->start(c.label); });
    for (int k = 1; k < c.ticks; ++k) t.stage.tick();
    ASSERT_FALSE(t.gone());
    EXPECT_NE(t.bug->anim().state(), BallState::Idle);
    EXPECT_EQ(t.chainblow_calls + t.blow_calls + t.shoot_calls, 0);
    t.stage.tick();
    EXPECT_EQ(t.gone(), c.removed);
    EXPECT_EQ(t.chainblow_calls, c.chainblow);
    EXPECT_EQ(t.blow_calls, c.blow);
    EXPECT_EQ(t.shoot_calls, c.shoot);
    if (!c.removed) {
      EXPECT_EQ(t.bug->anim().state(), BallState::Idle);
      t.stage.tick();
      EXPECT_EQ(t.bug->current_frame(), c.frame_after);
    }
    t.ticks(30);
    EXPECT_EQ(t.chainblow_calls + t.blow_calls + t.shoot_calls, c.chainblow + c.blow + c.shoot);
  }
}

TEST(BallAnim, BurstingBombAndFallingBugsRiseAboveTheBoard) {
  for (const char* label : {"chainblow", "blow", "dissappear"}) {
    BugOnStage t(3);
    auto* other = t.board->create<Ball>("ball1", 7 + kRaiseDepth);  // a bug already raised
    t.bug->start(label);
    EXPECT_GT(t.bug->depth(), other->depth()) << label;
    EXPECT_EQ(other->depth(), 7 + kRaiseDepth) << label;
  }
  BugOnStage t(3);
  t.bug->start("appear");
  EXPECT_EQ(t.bug->depth(), 7);
}

TEST(BallAnim, FallingAwayAcceleratesAndEndsBelow600) {
  BugOnStage t(2);
  t.bug->x = 300;
  t.bug->y = 120;
  t.bug->dx = 20;
  t.bug->dy = 0;
  t.bug->start("dissappear");
  const double dx = t.bug->dx;  // nudged by random(21) - 10 as it starts
  EXPECT_GE(dx, 10);
  EXPECT_LE(dx, 30);
  // y after n ticks: 120 + 2.5 (0 + 1 + ... + n - 1); it passes 600 on the 21st tick.
  for (int n = 1; n <= 20; ++n) {
    t.stage.tick();
    ASSERT_FALSE(t.gone()) << n;
    EXPECT_DOUBLE_EQ(t.bug->y, 120 + 1.25 * n * (n - 1));
    EXPECT_DOUBLE_EQ(t.bug->x, 300 + n * dx / 2);
  }
  t.stage.tick();
  EXPECT_TRUE(t.gone());
}

TEST(BallAnim, LoadedPoseShakesItsHeadOnceForARefusal) {
  BugOnStage t(5);
  t.bug->start("new_ball");
  t.ticks(40);
  EXPECT_EQ(t.bug->anim().state(), BallState::NewBall);
  t.bug->nono = true;
  t.stage.tick();
  EXPECT_FALSE(t.bug->nono);
  EXPECT_EQ(t.bug->anim().state(), BallState::NoNo);
  t.ticks(kNoNoTicks - 1);
  EXPECT_EQ(t.bug->anim().state(), BallState::NoNo);
  t.stage.tick();
  EXPECT_EQ(t.bug->anim().state(), BallState::NewBall);
  EXPECT_EQ(t.bug->anim().rotation, 0);
}

// A blast that looks at the board on the tick a burst ends must find that bug already gone.
TEST(BallAnim, SettleRunsAnEndDueThisTickOnceOnly) {
  BugOnStage t(4);
  t.stage.run_script([&] { t.bug->start("chainblow"); });
  t.ticks(kChainblowTicks - 1);
  t.bug->anim().settle();  // not due yet
  EXPECT_FALSE(t.gone());
  // Settle from a handler that runs ahead of the bug on the tick it ends.
  auto* early = t.stage.root().create<rt::Clip>("early", 0);
  early->on_enter_frame = [&] { t.bug->anim().settle(); };
  t.stage.tick();
  EXPECT_TRUE(t.gone());
  EXPECT_EQ(t.chainblow_calls, 1);
}

}  // namespace
