// The logic gun's geometry: the line under the pointer, the step rule, the path and the outline.
#include <gtest/gtest.h>

#include <cmath>

#include "logic/gun_path.h"

using namespace orvik;
using namespace orvik::logic;

// Feeds plain numbers to the gun's geometry functions, with no stage involved. A pointer position
// becomes a line and a frame on a closed loop of gun poses, step_gun walks that loop toward the
// frame, and gun_pose turns a frame into a place and a rotation. The outline and slide checks use
// the same grid of ten 40-pixel cells, with cell centres from 0 to 360.
TEST(GunAim, PointerPicksTheSideItIsFurthestOutOnAndTheNearestLine) {
  struct Case {
    double mx, my;  // clip coordinates
    Side side;
    int line, dframe;
  };
  // The side comes from the offsets to the board's centre at (180, 180): (500, 360) gives 320
  // across and 180 down, so the gun goes right, on row 360 / 40 = 9.
  const Case cases[] = {
      {-100, 180, Side::Left, 5, 186},  // 180 / 40 = 4.5 rounds up
      {-100, 179, Side::Left, 4, 191},
      {500, 0, Side::Right, 0, 56},
      {500, 360, Side::Right, 9, 101},
      {100, -200, Side::Top, 3, 16},      // 2.5 rounds up too
      {-600, -600, Side::Top, 0, 1},      // a tie goes to the top or bottom; far left clamps to 0
      {900, 900, Side::Bottom, 9, 111},
      {0, 900, Side::Bottom, 0, 156},
      {-300, 900, Side::Bottom, 0, 156},  // |ax| 480 < |ay| 720
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mx << "," << c.my);
    const Aim a = aim_at(c.mx, c.my);
    EXPECT_EQ(a.line.side, c.side);
    EXPECT_EQ(a.line.index, c.line);
    EXPECT_EQ(a.dframe, aim_frame(a.line));
    // The literal frame is checked beside aim_frame, so a mistake shared by both functions still
    // shows.
    EXPECT_EQ(a.dframe, c.dframe);
    // xx and yy name the entry cell, the one on the board's edge next to the gun.
    if (is_row(c.side)) {
      EXPECT_EQ(a.yy, c.line);
      EXPECT_EQ(a.xx, c.side == Side::Left ? 0 : 9);
    } else {
      EXPECT_EQ(a.xx, c.line);
      EXPECT_EQ(a.yy, c.side == Side::Top ? 0 : 9);
    }
  }
}

TEST(GunStep, TakesTheShortWayNeverOvershootsAndIsReadyOnlyWhenItStoodThere) {
  for (int target = 1; target <= 220; target += 7) {
    for (int start = 1; start <= kGunFrames; ++start) {
      int p = start, ticks = 0;
      auto dist = [&](int from) {
        // Signed distance the short way round: a difference beyond half the loop is corrected by
        // one whole loop.
        int e = target - from;
        if (e > kGunFrames / 2.0) e -= kGunFrames;
        if (e < -kGunFrames / 2.0) e += kGunFrames;
        return e;
      };
      for (;;) {
        const int before = dist(p);
        const GunStep s = step_gun(p, target);
        if (s.ready) {
          ASSERT_EQ(before, 0);
          ASSERT_EQ(s.frame, p);
          break;
        }
        // The step that arrives does not report ready; the next call, starting on the target,
        // does.
        ASSERT_NE(before, 0) << "standing on the target must report ready";
        const int after = dist(s.frame);
        // Same side of the target (no overshoot) and strictly closer.
        ASSERT_TRUE((before > 0 && after >= 0) || (before < 0 && after <= 0)) << start << "->" << target;
        ASSERT_LT(std::abs(after), std::abs(before));
        p = s.frame;
        ASSERT_LT(++ticks, 40);
      }
    }
  }
  // About 40 % of the way per tick: half the loop away settles within a dozen ticks.
  int p = 1, ticks = 0;
  while (!step_gun(p, 111).ready) p = step_gun(p, 111).frame, ++ticks;
  EXPECT_LE(ticks, 14);
}

TEST(GunPath, AimFramesStandSixtyPixelsOutsideTheirLineAndTheLoopCloses) {
  for (int i = 0; i < kBoardSize; ++i) {
    const double c = kCell * i;
    const struct {
      Side side;
      double x, y, rotation;
    } sides[] = {{Side::Top, c, -60, 180}, {Side::Right, 420, c, 270}, {Side::Bottom, c, 420, 0},
                 {Side::Left, -60, c, 90}};
    for (const auto& s : sides) {
      const GunPose p = gun_pose(aim_frame({s.side, i}));
      EXPECT_NEAR(p.x, s.x, 1e-9) << side_name(s.side) << i;
      EXPECT_NEAR(p.y, s.y, 1e-9) << side_name(s.side) << i;
      EXPECT_NEAR(p.rotation, s.rotation, 1e-9) << side_name(s.side) << i;
    }
  }
  const GunPose first = gun_pose(1), last = gun_pose(kGunFrames);
  EXPECT_NEAR(first.x, last.x, 1e-9);
  EXPECT_NEAR(first.y, last.y, 1e-9);
  // No jumps anywhere along the path, corners included.
  for (int f = 1; f < kGunFrames; ++f) {
    const GunPose a = gun_pose(f), b = gun_pose(f + 1);
    // Along a side five frames cover one 40-pixel cell, 8 pixels a frame; the limit leaves the
    // corners a little more.
    EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), 9.5) << "frame " << f;
  }
}

TEST(AimOutline, SurroundsTheRowOrColumnUnderThePointer) {
  // 118 / 40 = 2.95 rounds to row 3, whose centre 120 less 19.5 gives the top edge 100.5.
  const rt::Rect row = outline_at(-50, 118);  // row 3
  EXPECT_DOUBLE_EQ(row.x0, -19.5);
  EXPECT_DOUBLE_EQ(row.y0, 100.5);
  EXPECT_DOUBLE_EQ(row.width(), 400);
  EXPECT_DOUBLE_EQ(row.height(), 40);
  const rt::Rect column = outline_at(999, 2000);  // clamped to column 9
  EXPECT_DOUBLE_EQ(column.x0, 340.5);
  EXPECT_DOUBLE_EQ(column.y0, -19.5);
  EXPECT_DOUBLE_EQ(column.width(), 40);
  EXPECT_DOUBLE_EQ(column.height(), 400);
}

TEST(Slide, QuadraticEaseOutFromOneAndAHalfCellsOutside) {
  EXPECT_EQ(slide_start(Side::Left), -60);
  EXPECT_EQ(slide_end(Side::Left), 0);
  EXPECT_EQ(slide_start(Side::Bottom), 420);
  EXPECT_EQ(slide_end(Side::Bottom), 360);
  // The line starts to move once the incoming bug is less than one cell from its entry cell: past
  // -40 on the left, below 400 on the right.
  EXPECT_TRUE(train_moves(Side::Left, -39));
  EXPECT_FALSE(train_moves(Side::Left, -40));
  EXPECT_TRUE(train_moves(Side::Right, 399));
  EXPECT_FALSE(train_moves(Side::Right, 400));
}
