// Pictures of the logic mode for a person to look at: a level in play, the menu pages, the
// level-complete panel and the closing picture. Written only when ORVIK_SNAP_DIR names a folder,
// at 800x600 or at the size ORVIK_SNAP_SIZE gives (e.g. 1920x1080), in the language of the
// catalogue ORVIK_CATALOGUE names, if any.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "art/art_files.h"
#include "logic_fixture.h"
#include "render/renderer.h"
#include "tools/snap_language.h"

using namespace orvik;
using namespace orvik::logic;
using namespace orvik::logic::testing;

namespace {

struct Snapper {
  explicit Snapper(const char* d) : dir(d) {
    std::string error;
    EXPECT_TRUE(tools::use_snapshot_catalogue(&error)) << error;
  }
  ~Snapper() { rt::set_catalogue(nullptr); }
  std::filesystem::path dir;
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};

  void snap(LogicOnStage& s, const std::string& name) {
    int width = 800, height = 600;
    if (const char* size = std::getenv("ORVIK_SNAP_SIZE")) {
      ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2) << "ORVIK_SNAP_SIZE must read WIDTHxHEIGHT";
    }
    std::string error;
    const auto path = dir / (name + ".png");
    ASSERT_TRUE(render::write_png(renderer, s.stage, path.string(), width, height, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << name;
  }
};

}  // namespace

TEST(LogicSnapshots, LevelInPlayMenuPagesAndEndScreens) {
  const char* dir = std::getenv("ORVIK_SNAP_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set ORVIK_SNAP_DIR to write the pictures";
  Snapper snapper{dir};
  for (const char* symbol : {"logic_background", "logic_tile", "logic_menu_panel", "logic_complete_panel",
                             "logic_game_complete"}) {
    EXPECT_TRUE(snapper.art.has(symbol)) << symbol;
  }

  LogicOnStage s(rt::Value(2));
  snapper.renderer.provide_art_bounds(s.stage);
  // Some of the way into level 2, the pointer over column 6 from the top.
  Puzzle plan = s.game->puzzle;
  const auto actions = solve(plan);
  ASSERT_TRUE(actions);
  for (size_t k = 0; k < 20; ++k) {
    for (int r = 0; r < (*actions)[k].rotations; ++r) s.key(rt::Key::Space);
    s.shoot((*actions)[k].line);
    ASSERT_FALSE(HasFatalFailure());
  }
  s.move(LogicOnStage::aim_point({Side::Top, 6}).x, LogicOnStage::aim_point({Side::Top, 6}).y);
  s.tick(12);
  snapper.snap(s, "logic_level2_play");

  s.click(725, 590);
  snapper.snap(s, "logic_menu_main");
  s.press_button("menu.page.options_btn");
  snapper.snap(s, "logic_menu_options");
  s.press_button("menu.page.ok_btn");
  s.press_button("menu.page.help_btn");
  snapper.snap(s, "logic_menu_help");
  s.press_button("menu.page.tutor_btn");
  snapper.snap(s, "logic_tutor_stand_in");
  s.press_button("logic_tutor.skip_btn");
  s.press_button("menu.page.back_btn");
  s.press_button("menu.page.resume_btn");

  // The rest of the level, a shot half-way through its slide, then the panel.
  for (size_t k = 20; k < actions->size(); ++k) {
    for (int r = 0; r < (*actions)[k].rotations; ++r) s.key(rt::Key::Space);
    s.shoot((*actions)[k].line);
    ASSERT_FALSE(HasFatalFailure());
  }
  ASSERT_TRUE(s.tick_until([&] { return s.game->current_frame() == kFrameLevelDone; }));
  snapper.snap(s, "logic_level_complete");

  LogicOnStage last(rt::Value(9));
  snapper.renderer.provide_art_bounds(last.stage);
  last.solve_level();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(last.tick_until([&] { return last.game->current_frame() == kFrameLevelDone; }));
  last.press_button("end_mc.ok_btn");
  last.tick();
  snapper.snap(last, "logic_game_complete");
}

TEST(LogicSnapshots, ShotMidSlide) {
  const char* dir = std::getenv("ORVIK_SNAP_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set ORVIK_SNAP_DIR to write the pictures";
  Snapper snapper{dir};
  LogicOnStage s(rt::Value(1));
  snapper.renderer.provide_art_bounds(s.stage);
  s.shoot({Side::Left, 4});
  s.shoot({Side::Left, 4});
  const rt::Point p = LogicOnStage::aim_point({Side::Right, 4});
  s.tick(2);
  ASSERT_TRUE(s.settle_at(p));
  s.down(p.x, p.y);
  s.up(p.x, p.y);
  s.tick(3);
  snapper.snap(s, "logic_slide");
}
