// Pictures of the lessons for a person to look at: each lesson's demonstration under way, the
// pause and title panels, the closing panel, the logic lesson's marked board, and the guns where
// they come nearest the text, the stage's edge and each other. Written only when ORVIK_SNAP_DIR
// names a folder, at 800x600 or at the size ORVIK_SNAP_SIZE gives (e.g. 1920x1080), in the
// language of the catalogue ORVIK_CATALOGUE names, if any.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "art/art_files.h"
#include "lesson_fixture.h"
#include "render/renderer.h"
#include "tools/snap_language.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

TEST(LessonSnapshots, EveryLessonAndItsPanels) {
  const char* dir = std::getenv("ORVIK_SNAP_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set ORVIK_SNAP_DIR to write the pictures";
  std::string language_error;
  ASSERT_TRUE(tools::use_snapshot_catalogue(&language_error)) << language_error;
  struct Restore {
    ~Restore() { rt::set_catalogue(nullptr); }
  } restore;
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};
  for (const char* symbol : {"lesson_back", "lesson_board3", "lesson_board4", "lesson_pointer", "lesson_glow",
                             "lesson_panel"}) {
    EXPECT_TRUE(art.has(symbol)) << symbol;
  }
  int width = 800, height = 600;
  if (const char* size = std::getenv("ORVIK_SNAP_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) != 2) {
    FAIL() << "ORVIK_SNAP_SIZE must read WIDTHxHEIGHT";
  }
  auto snap = [&](LessonStage& s, const std::string& name) {
    std::string error;
    const auto path = std::filesystem::path(dir) / (name + ".png");
    ASSERT_TRUE(render::write_png(renderer, s.stage, path.string(), width, height, &error)) << error;
  };

  // The demonstration at its glow, the player's gun aimed at the move.
  for (const char* linkage : {"tutor1", "tutor2", "tutor3", "tutor4", "logic_tutor"}) {
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    Lesson* l = s.show(linkage);
    s.aim(*l, dynamic_cast<ScriptedLesson*>(l)->moves().front().at);
    s.tick(75 - static_cast<int>(s.stage.ticks()));
    snap(s, std::string(linkage) + "_demo");
  }
  {
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    auto* t4 = dynamic_cast<ScriptedLesson*>(s.show("tutor4"));
    s.aim(*t4, {Side::Right, 2});
    s.click();
    ASSERT_TRUE(s.tick_until([&] { return t4->bc->frame_at({2, 0}) == 6; }));
    s.tick(5);
    snap(s, "tutor4_drop");
    ASSERT_TRUE(s.tick_until([&] { return t4->gun->visible; }));
    s.aim(*t4, {Side::Bottom, 2});
    s.click();
    s.tick(30);
    snap(s, "tutor4_bomb");
    s.stage.set_variable("escape_downed", "true");
    s.tick();
    snap(s, "tutor4_pause");
  }
  // The guns at the edges of the layout: the player's below its board over the text's top, both
  // at the top edge of the stage, and the two rings' shared line, where the demonstration's gun
  // gives way.
  {
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    Lesson* l = s.show("tutor3");
    s.aim(*l, {Side::Bottom, 0});
    snap(s, "tutor3_aim_bottom");
    s.aim(*l, {Side::Top, 3});
    snap(s, "tutor3_aim_top");
    s.move_to(LessonStage::player_point(*l, {Side::Left, 2}));
    s.tick(6);
    snap(s, "tutor3_guns_meet");
    s.move_to(LessonStage::player_point(*l, {Side::Left, 0}));
    s.tick(8);
    snap(s, "tutor3_guns_pass");
  }
  {
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    s.show("universal_tutor");
    s.tick();
    snap(s, "universal_tutor_title");
  }
  // The playable lessons: the title, the demonstration in the middle of its shot with the player's
  // gun aimed, the player's shot under way, and the closing panel.
  for (const char* linkage : {"power_tutor", "rainbow_tutor", "destroyer_tutor"}) {
    LessonStage s;
    renderer.provide_art_bounds(s.stage);
    auto* l = dynamic_cast<PlayableLesson*>(s.show(linkage));
    ASSERT_NE(l, nullptr);
    s.tick();
    if (l->gamepaused) {
      snap(s, std::string(linkage) + "_title");
      s.press_button(l->pause_panel->button());
    }
    s.aim(*l, {Side::Top, 2});
    ASSERT_TRUE(s.tick_until([&] { return l->bc2->playing(); }, 120));
    s.tick(3);
    snap(s, std::string(linkage) + "_demo");
    s.press();
    s.tick(l->bug() == BonusBug::Strong ? 12 : 1);
    s.release();
    s.tick(3);
    snap(s, std::string(linkage) + "_shot");
    s.tick(12);
    snap(s, std::string(linkage) + "_pass");
    s.aim(*l, {Side::Left, 1});
    play_out(s, *l, {{Side::Left, 1}, {Side::Right, 2}});
    snap(s, std::string(linkage) + "_end");
  }
}
