// The lessons' layout: wherever on their rings the guns stand, their pictures stay on the stage
// and off the lesson text; and where the two rings of a 4 by 4 lesson share the line x = 400, the
// demonstration's gun gives way to the player's instead of being drawn under it. Bugs knocked
// off one board stay off the other and off the text.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "art/art_files.h"
#include "lesson_fixture.h"
#include "game/ball.h"
#include "render/art_cache.h"
#include "render/renderer.h"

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

TEST(LessonLayout, BugsKnockedOffABoardAreNeverDrawnOverTheOtherBoardOrTheText) {
  // A stray bug in each board, standing where one knocked off it tumbles to: over the other
  // board, and over the text. Drawn or not, the picture is the same; a bug on its own board
  // shows.
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};
  cairo_surface_t* with = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
  cairo_surface_t* without = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
  auto draw = [&](rt::Stage& stage, cairo_surface_t* s) {
    cairo_t* cr = cairo_create(s);
    renderer.draw(cr, stage, 800, 600);
    cairo_destroy(cr);
    cairo_surface_flush(s);
  };
  auto changed_pixels = [&](rt::Stage& stage, const std::vector<rt::Clip*>& strays) {
    draw(stage, with);
    for (rt::Clip* c : strays) c->visible = false;
    draw(stage, without);
    for (rt::Clip* c : strays) c->visible = true;
    const auto* a = cairo_image_surface_get_data(with);
    const auto* b = cairo_image_surface_get_data(without);
    const int stride = cairo_image_surface_get_stride(with);
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        n += std::memcmp(a + y * stride + 4 * x, b + y * stride + 4 * x, 3) != 0 ? 1 : 0;
    return n;
  };
  for (const char* linkage : kAllLessons) {
    SCOPED_TRACE(linkage);
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    Lesson* l = s.show(linkage);
    ASSERT_NE(l, nullptr);
    if (!l->bc2) continue;
    rt::Clip* player = l->child_ptr("bc") ? l->child_ptr("bc") : l->child_ptr("balls_cont");
    if (!player) continue;  // a lesson without a board of the player's own
    const rt::Point text_at = l->text->local_to_global({0, 0});
    const rt::Point over_text{text_at.x + l->text->box_width / 2, text_at.y + 45};
    int strays_made = 0;
    auto stray = [&](rt::Clip& board, rt::Point stage_at) {
      ++strays_made;
      auto* bug = board.create<game::Ball>("stray" + std::to_string(strays_made), 60000 + strays_made);
      bug->goto_and_stop(3);
      const rt::Point at = board.global_to_local(stage_at);
      bug->x = at.x, bug->y = at.y, bug->rotation = 30;
      return static_cast<rt::Clip*>(bug);
    };
    const rt::Point demo_centre = l->bc2->local_to_global({90, 90}), player_centre = player->local_to_global({90, 90});
    const std::vector<rt::Clip*> strays = {stray(*l->bc2, player_centre), stray(*player, demo_centre),
                                           stray(*l->bc2, over_text), stray(*player, over_text)};
    EXPECT_EQ(changed_pixels(s.stage, strays), 0);
    EXPECT_GT(changed_pixels(s.stage, {stray(*l->bc2, demo_centre), stray(*player, player_centre)}), 1000);
  }
  cairo_surface_destroy(with);
  cairo_surface_destroy(without);
}
