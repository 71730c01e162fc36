// The lesson boards' gun loop, aim and outline, and the gun that walks it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lessons/lesson_geometry.h"
#include "lessons/lesson_gun.h"
#include "runtime/stage.h"

using namespace orvik;
using namespace orvik::lessons;

namespace {

constexpr Side kSides[] = {Side::Top, Side::Right, Side::Bottom, Side::Left};

// Where the loaded bug must stand to shoot into a line: 90 px straight out from its entry cell,
// its head towards the board.
game::GunPose expected_pose(EntryPoint e, int n) {
  const rt::Point c = cell_centre(line_cell(e, 0, n));
  switch (e.side) {
    case Side::Top: return {c.x, c.y - 90, 180};
    case Side::Right: return {c.x + 90, c.y, -90};
    case Side::Bottom: return {c.x, c.y + 90, 0};
    case Side::Left: return {c.x - 90, c.y, 90};
  }
  return {};
}

}  // namespace

TEST(LessonGunPath, AimFramesFaceTheirLines) {
  struct Case {
    int n, frames, top, right, bottom, left;  // frames of line 0 on each side
  };
  for (const Case& k : {Case{3, 161, 1, 41, 101, 141}, Case{4, 201, 1, 51, 131, 181}}) {
    SCOPED_TRACE(k.n);
    EXPECT_EQ(gun_frames(k.n), k.frames);
    for (int line = 0; line < k.n; ++line) {
      EXPECT_EQ(aim_frame({Side::Top, line}, k.n), k.top + 10 * line);
      EXPECT_EQ(aim_frame({Side::Right, line}, k.n), k.right + 10 * line);
      EXPECT_EQ(aim_frame({Side::Bottom, line}, k.n), k.bottom - 10 * line);
      EXPECT_EQ(aim_frame({Side::Left, line}, k.n), k.left - 10 * line);
      for (Side side : kSides) {
        const EntryPoint e{side, line};
        const game::GunPose got = gun_pose(aim_frame(e, k.n), k.n), want = expected_pose(e, k.n);
        EXPECT_NEAR(got.x, want.x, 1e-9) << aim_frame(e, k.n);
        EXPECT_NEAR(got.y, want.y, 1e-9) << aim_frame(e, k.n);
        EXPECT_NEAR(got.rotation, want.rotation, 1e-9) << aim_frame(e, k.n);
      }
    }
    // The loop closes: the last frame stands on the first; frames are 6 px apart along the edges
    // and a twentieth of a quarter circle of 90 px round the corners.
    const game::GunPose first = gun_pose(1, k.n), last = gun_pose(k.frames, k.n);
    EXPECT_NEAR(first.x, last.x, 1e-9);
    EXPECT_NEAR(first.y, last.y, 1e-9);
    const double corner_step = 2 * 90 * std::sin(std::numbers::pi / 80);
    for (int f = 1; f < k.frames; ++f) {
      const game::GunPose a = gun_pose(f, k.n), b = gun_pose(f + 1, k.n);
      const double d = std::hypot(b.x - a.x, b.y - a.y);
      EXPECT_TRUE(std::fabs(d - 6) < 1e-9 || std::fabs(d - corner_step) < 1e-9) << f << ": " << d;
    }
  }
}

TEST(LessonGunPath, LineUnderThePointer) {
  struct Case {
    int n;
    rt::Point p;
    EntryPoint want;
  };
  const Case cases[] = {
      {3, {200, 60}, {Side::Right, 1}},   {3, {-100, 0}, {Side::Left, 0}},   {3, {60, -100}, {Side::Top, 1}},
      {3, {120, 200}, {Side::Bottom, 2}}, {3, {150, 150}, {Side::Bottom, 2}},  // a tie goes to the bottom
      {3, {-50, -50}, {Side::Top, 0}},    {4, {400, 170}, {Side::Right, 3}},  // clamped to the last row
      {4, {-200, 100}, {Side::Left, 2}},  {4, {89, 300}, {Side::Bottom, 1}},
  };
  for (const Case& k : cases) {
    const Aim a = aim_at(k.p, k.n);
    EXPECT_EQ(a.at, k.want) << k.p.x << "," << k.p.y;
    EXPECT_EQ(a.dframe, aim_frame(k.want, k.n));
  }
}

TEST(LessonGunPath, OutlineSurroundsTheWholeLine) {
  const rt::Rect row = outline_rect({Side::Left, 2}, 4);
  EXPECT_EQ(row.x0, -29);
  EXPECT_EQ(row.y0, 89);
  EXPECT_EQ(row.x1, 211);
  EXPECT_EQ(row.y1, 149);
  const rt::Rect column = outline_rect({Side::Bottom, 1}, 3);
  EXPECT_EQ(column.x0, 31);
  EXPECT_EQ(column.y0, -31);
  EXPECT_EQ(column.x1, 91);
  EXPECT_EQ(column.y1, 149);
}

TEST(LessonGun, StepsTheShortWayAndIsReadyOnlyOnceItStoodThere) {
  rt::Stage stage;
  auto* gun = stage.root().create<LessonGun>("gun", 1, 3);
  gun->go(1);
  const rt::Point left_row_2 = {-100, 120};  // frame 121: shorter backwards round the loop
  int ticks = 0;
  int last = gun->current_frame();
  while (!gun->ready_to_shoot && ticks < 30) {
    gun->aim(left_row_2);
    ++ticks;
    if (!gun->ready_to_shoot) {
      const int now = gun->current_frame();
      EXPECT_TRUE(now < last || last == 1) << "it walks backwards from " << last << " to " << now;
      last = now;
    }
  }
  EXPECT_EQ(gun->current_frame(), 121);
  EXPECT_GT(ticks, 2);
  EXPECT_LT(ticks, 30);
  // The arrival tick itself is not ready; the next one is.
  gun->go(120);
  gun->aim(left_row_2);
  EXPECT_EQ(gun->current_frame(), 121);
  EXPECT_FALSE(gun->ready_to_shoot);
  gun->aim(left_row_2);
  EXPECT_TRUE(gun->ready_to_shoot);
  // The bug stands where the frame says.
  EXPECT_NEAR(gun->ball()->x, -90, 1e-9);
  EXPECT_NEAR(gun->ball()->y, 120, 1e-9);
}
