// The lessons' layout: wherever on their rings the guns stand, their pictures stay on the stage
// and off the lesson text; and where the two rings of a 4 by 4 lesson share the line x = 400, the
// demonstration's gun gives way to the player's instead of being drawn under it.
#include <gtest/gtest.h>

#include <cmath>

#include "art/art_files.h"
#include "lesson_fixture.h"
#include "render/art_cache.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

namespace {

constexpr const char* kAllLessons[] = {"tutor1",          "tutor2",        "tutor3",          "tutor4",
                                       "power_tutor",     "universal_tutor", "rainbow_tutor", "destroyer_tutor",
                                       "logic_tutor"};

rt::Point centre_of(const LessonGun& g) { return g.ball()->local_to_global({0, 0}); }

}  // namespace

TEST(LessonLayout, GunsStayOnTheStageAndOffTheText) {
  // A gun's picture: its mount, and the loaded bug at its size in the cradle.
  render::ArtCache art{art::art_files()};
  const rt::Rect mount = art.bounds("lesson_gun", 1);
  const rt::Rect bug = art.bounds("bug", 1);
  for (double v : {mount.x0, mount.y0, bug.x0 * kLoadedBugScale / 100, bug.y0 * kLoadedBugScale / 100}) {
    EXPECT_GE(v, -kGunReach);
  }
  for (double v : {mount.x1, mount.y1, bug.x1 * kLoadedBugScale / 100, bug.y1 * kLoadedBugScale / 100}) {
    EXPECT_LE(v, kGunReach);
  }
  for (const char* linkage : kAllLessons) {
    SCOPED_TRACE(linkage);
    LessonStage s;
    Lesson* l = s.show(linkage);
    ASSERT_NE(l, nullptr);
    const rt::Point text_at = l->text->local_to_global({0, 0});
    const rt::Rect text{text_at.x, text_at.y, text_at.x + l->text->box_width, text_at.y + l->text->box_height};
    for (LessonGun* g : {l->gun2, l->gun}) {
      for (int f = 1; f <= g->total_frames(); ++f) {
        g->go(f);
        const rt::Point c = centre_of(*g);
        const rt::Rect picture{c.x - kGunReach, c.y - kGunReach, c.x + kGunReach, c.y + kGunReach};
        ASSERT_TRUE(picture.x0 >= 0 && picture.y0 >= 0 && picture.x1 <= rt::kStageWidth &&
                    picture.y1 <= rt::kStageHeight)
            << g->name() << " frame " << f << " at " << c.x << "," << c.y;
        ASSERT_TRUE(picture.y1 < text.y0 || picture.x1 < text.x0 || picture.x0 > text.x1)
            << g->name() << " frame " << f << " over the text";
      }
    }
  }
}

TEST(LessonLayout, TheDemonstrationGunGivesWayWhereTheRingsMeet) {
  // tutor3 demonstrates its move from the right into row 2: its gun waits at stage x 400.
  LessonStage s;
  auto* l = dynamic_cast<ScriptedLesson*>(s.show("tutor3"));
  ASSERT_NE(l, nullptr);
  auto drawn_over_each_other = [&] {
    const rt::Point a = centre_of(*l->gun), b = centre_of(*l->gun2);
    return l->gun->visible && l->gun2->visible && l->gun2->alpha > 0 &&
           std::hypot(a.x - b.x, a.y - b.y) < 2 * kGunReach;
  };
  // The player's pointer in the gap between the boards, over each row in turn, and on the
  // demonstration board: the player's gun walks the left edge of its ring, past the other gun.
  int met = 0;
  for (int row : {0, 1, 2, 3, 2, 1}) {
    s.move_to(LessonStage::player_point(*l, {Side::Left, row}));
    for (int k = 0; k < 30; ++k) {
      s.tick();
      ASSERT_FALSE(drawn_over_each_other()) << "row " << row << " tick " << k;
      if (l->gun->visible && l->gun2->visible && l->gun2->alpha == 0) ++met;
    }
  }
  EXPECT_GT(met, 0);  // they did meet, and the demonstration's gun stood aside
  // Away from it, the demonstration's gun is drawn in full again.
  s.aim(*l, {Side::Right, 2});
  ASSERT_TRUE(s.tick_until([&] { return l->gun2->visible; }));
  s.tick();
  EXPECT_EQ(l->gun2->alpha, 100);
}
