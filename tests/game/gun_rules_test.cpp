// The gun's plain rules: the line under the mouse, the path round the board and the gun's step
// the short way round the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/gun_rules.h"

using namespace orvik;
using namespace orvik::game;

namespace {

constexpr double kBx = 365, kBy = 140;  // the board container once a board is in

TEST(Aim, LineUnderTheMouse) {
  struct Case {
    double mx, my;
    Side side;
    int line, dframe, xx, yy;
  } cases[] = {
      {380, 20, Side::Top, 0, 1, 0, 0},        // offsets (-135, -270) from the board's centre
      {395, 20, Side::Top, 1, 11, 1, 0},       // 30 / 60 = 0.5: halves go up
      {700, 60, Side::Top, 5, 51, 5, 0},       // far right but further up; column 5.6 held at 5
      {760, 229, Side::Right, 1, 81, 7, 1},    // 89 / 60 = 1.48
      {760, 230, Side::Right, 2, 91, 7, 2},    // 90 / 60 = 1.5
      {900, 590, Side::Right, 5, 121, 7, 5},   // row 7.5 held at 5
      {140, 175, Side::Left, 1, 251, 0, 1},    // the swap control: the left side, row 1
      {20, 600, Side::Left, 5, 211, 0, 5},     // (-495, 310): the larger offset decides
      {365, 560, Side::Bottom, 0, 191, 0, 7},
      {515, 590, Side::Bottom, 3, 161, 3, 7},  // 2.5 rounds up to 3
      {715, 490, Side::Bottom, 5, 141, 5, 7},  // (200, 200): a tie goes to top or bottom
      {215, 140, Side::Left, 0, 261, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
    const Aim a = aim_at(c.mx, c.my, kBx, kBy);
    EXPECT_EQ(a.at.side, c.side);
    EXPECT_EQ(a.at.line, c.line);
    EXPECT_EQ(a.dframe, c.dframe);
    EXPECT_EQ(a.xx, c.xx);
    EXPECT_EQ(a.yy, c.yy);
  }
}

TEST(Aim, NearestTakesHalvesUpward) {
  EXPECT_EQ(nearest(0.5), 1);
  EXPECT_EQ(nearest(-0.5), 0);
  EXPECT_EQ(nearest(-1.5), -1);
  EXPECT_EQ(nearest(2.49), 2);
}

// Each line's aim frame stands 90 pixels out from its entry cell, facing it; the path has no
// jump anywhere (six pixels a frame along a side, a little more round a corner) and closes on
// itself at frame 281.
TEST(GunPath, AimFramesFaceTheirLinesAndThePathIsALoop) {
  for (Side s : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
    for (int line = 0; line < 6; ++line) {
      const EntryPoint e{s, line};
      const GunPose p = gun_pose(aim_frame(e));
      const rt::Point start = shot_start(e);
      EXPECT_NEAR(p.x, start.x, 1e-9) << side_name(s) << line;
      EXPECT_NEAR(p.y, start.y, 1e-9) << side_name(s) << line;
      // The bug's head (towards -y in its own picture) points into the line.
      const double r = p.rotation * std::numbers::pi / 180;
      const double hx = std::sin(r), hy = -std::cos(r);
      const double into = push_sign(s);
      EXPECT_NEAR(is_row(s) ? hx : hy, into, 1e-9);
    }
  }
  EXPECT_EQ(aim_frame({Side::Top, 0}), 1);
  EXPECT_EQ(aim_frame({Side::Right, 5}), 121);
  EXPECT_EQ(aim_frame({Side::Bottom, 5}), 141);
  EXPECT_EQ(aim_frame({Side::Left, 0}), 261);
  const GunPose first = gun_pose(1), last = gun_pose(kGunFrames);
  EXPECT_NEAR(first.x, last.x, 1e-9);
  EXPECT_NEAR(first.y, last.y, 1e-9);
  for (int f = 1; f < kGunFrames; ++f) {
    const GunPose a = gun_pose(f), b = gun_pose(f + 1);
    const double step = std::hypot(b.x - a.x, b.y - a.y);
    EXPECT_GE(step, 5.9) << f;
    EXPECT_LE(step, 7.2) << f;
    double turn = std::fabs(b.rotation - a.rotation);
    turn = std::min(turn, 360 - turn);
    EXPECT_LE(turn, 4.6) << f;
  }
}

std::vector<int> walk(int from, int to) {
  std::vector<int> frames;
  int f = from;
  for (int n = 0; n < 100; ++n) {
    const GunStep s = step_gun(f, to);
    if (s.arrived) return frames;
    f = s.frame;
    frames.push_back(f);
  }
  return {};
}

TEST(GunStep, TurnsTheShortWayThroughFrame281) {
  // From top column 0 to left row 0: backwards, 40 % of the way plus a frame each tick.
  EXPECT_EQ(walk(1, 261), (std::vector<int>{273, 267, 264, 262, 261}));
  EXPECT_EQ(walk(261, 1), (std::vector<int>{270, 276, 279, 281, 1}));
  EXPECT_EQ(walk(1, 51), (std::vector<int>{22, 35, 42, 47, 50, 51}));
}

// From every frame of the loop to every aim frame the gun gets there in a few ticks, always
// moving the short way and never past its target.
TEST(GunStep, ReachesEveryAimFromEveryFrameWithoutOvershoot) {
  for (int line = 0; line < 6; ++line) {
    for (Side s : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
      const int target = aim_frame({s, line});
      for (int from = 1; from <= kGunFrames; ++from) {
        auto distance = [target](int f) {
          const int d = ((target - f) % 280 + 280) % 280;  // frames 1 and 281 are one place
          return std::min(d, 280 - d);
        };
        int f = from, ticks = 0;
        while (true) {
          const GunStep st = step_gun(f, target);
          if (st.arrived) break;
          // Frame 281 stands on frame 1, so that one step moves nowhere.
          const bool same_place = f == kGunFrames && st.frame == 1;
          ASSERT_TRUE(same_place || distance(st.frame) < distance(f)) << from << "->" << target << " at " << f;
          f = st.frame;
          ASSERT_LT(++ticks, 20) << from << "->" << target;
        }
        EXPECT_EQ(f, target);
      }
    }
  }
}

TEST(SideGeometry, StartsLandingsAndThresholds) {
  EXPECT_EQ(line_cell({Side::Right, 2}, 0), (std::pair<int, int>{5, 2}));
  EXPECT_EQ(line_cell({Side::Bottom, 4}, 5), (std::pair<int, int>{4, 0}));
  EXPECT_EQ(shot_landing(Side::Left, 3), 120);
  EXPECT_EQ(shot_landing(Side::Right, 1), 300);
  EXPECT_EQ(shot_landing(Side::Bottom, 2), 240);
  EXPECT_FALSE(past_threshold(Side::Top, -60));
  EXPECT_TRUE(past_threshold(Side::Top, -59));
  EXPECT_TRUE(past_threshold(Side::Right, 359));
  EXPECT_EQ(leave_velocity(Side::Bottom).y, -20);
  EXPECT_EQ(hint_rotation(Side::Left), -90);
}

}  // namespace
