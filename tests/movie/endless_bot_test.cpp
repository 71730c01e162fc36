// A whole endless game through the movie: from the game selection, a simple player that shoots
// where the line check found a move, two levels up, a save from the pause menu, and the result
// on the speed table of the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../game/game_fixture.h"
#include "game/game_clip.h"
#include "game/game_menu.h"
#include "movie/menus/menu.h"
#include "movie/movie.h"
#include "movie/root/root.h"

using namespace orvik;

namespace {

// A host that keeps the speed table as the store would: ten best, best first.
struct RecordsHost {
  rt::Stage& stage;
  std::vector<std::pair<std::string, long>> speed = {{"Bug1", 900}, {"Bug2", 20}};

  void answer(const std::string& c, const std::string& a) {
    if (c == "getLastPlayer") stage.set_variable("last_player", "Ира");
    if (c == "saveScore") {
      speed.emplace_back("Ира", std::stol(a));
      std::stable_sort(speed.begin(), speed.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
      if (speed.size() > 10) speed.resize(10);
    }
    if (c == "getHighScore") {
      std::string table;
      for (const auto& [name, score] : speed) table += (table.empty() ? "" : ";") + name + "," + std::to_string(score);
      stage.set_variable("hisco", "Bug1,10|" + table + "|Bug1,5");
    }
  }
};

// The line the hint points at: the entry cell and the arrow's turn name a side and a line.
std::optional<game::EntryPoint> hinted_line(const game::GameClip& g) {
  if (!g.hintx || !g.hinty || !g.hintrot) return std::nullopt;
  for (game::Side s : {game::Side::Left, game::Side::Right, game::Side::Top, game::Side::Bottom}) {
    if (game::hint_rotation(s) != *g.hintrot) continue;
    const bool row = s == game::Side::Left || s == game::Side::Right;
    return game::EntryPoint{s, row ? *g.hinty : *g.hintx};
  }
  return std::nullopt;
}

TEST(EndlessBot, TwoLevelsUpThenSaveAndTheSpeedTableShowsTheResult) {
  rt::Stage stage;
  stage.random().seed(17);
  RecordsHost host{stage};
  stage.set_host([&](const std::string& c, const std::string& a) { host.answer(c, a); });
  stage.set_variable("AdventureVars", "x=1");
  stage.set_variable("EndlessVars", "start_level=1");
  stage.set_variable("VolumeVars", "button_click_vol=100|Music_Menu_vol=100");
  movie::build_movie(stage);
  while (stage.root().current_frame() != movie::kMainFrame) stage.tick();
  stage.tick();
  stage.set_var("skiptutorial", true);
  auto menu = [&] { return dynamic_cast<movie::Menu*>(stage.root().child_ptr("menu")); };
  auto game = [&] { return dynamic_cast<game::GameClip*>(stage.root().child_ptr("game")); };

  stage.run_script([&] { menu()->show(movie::MenuScreen::GameSelect); });
  stage.tick();
  game::fixture::click(stage, 400, 318);  // "На скорость"
  ASSERT_NE(game(), nullptr);
  for (int k = 0; k < 100 && !game()->panel_ok(); ++k) stage.tick();
  ASSERT_NE(game()->panel_ok(), nullptr);
  game::fixture::click(stage, game::fixture::kPanelOk.x, game::fixture::kPanelOk.y);

  int shots = 0;
  while (game()->level < 3) {
    ASSERT_LT(shots, 400) << "level " << game()->level << " score " << game()->score;
    game::GameClip& g = *game();
    // The player's turn, with the line check over.
    int waited = 0;
    auto waiting = [&] {
      const rt::Clip* tst = g.child_ptr("tst");
      return g.current_frame() == game::kFrameGun && g.gun->on_mouse_up && !g.reloading() && g.gun->visible &&
             !(tst && tst->on_enter_frame);
    };
    while (!waiting()) {
      stage.tick();
      ASSERT_LT(++waited, 2000) << "stuck on frame " << g.current_frame();
    }
    const game::EntryPoint e = hinted_line(g).value_or(game::EntryPoint{game::Side::Left, shots % 6});
    const rt::Point p = game::fixture::GameOnStage::point_for(e);
    stage.push_input(rt::InputEvent::move(p.x, p.y));
    for (int k = 0; k < 60 && !g.gun->ready_to_shoot; ++k) stage.tick();
    stage.push_input(rt::InputEvent::down(p.x, p.y));
    stage.push_input(rt::InputEvent::up(p.x, p.y));
    stage.tick();
    ++shots;
  }
  // Two levels up: the third level's board is in and waits for the player.
  for (int k = 0; k < 200 && !(game()->game_menu() && game()->current_frame() == game::kFrameGun); ++k) stage.tick();
  ASSERT_NE(game()->game_menu(), nullptr);
  const long score = static_cast<long>(game()->score);
  EXPECT_GT(score, 231 + 308);

  stage.set_variable("escape_downed", "true");
  stage.tick();
  ASSERT_TRUE(game()->game_menu()->visible);
  game::fixture::click(stage, 520, 369);  // save_btn
  for (int k = 0; k < 3; ++k) stage.tick();
  ASSERT_NE(menu(), nullptr);
  ASSERT_EQ(menu()->screen(), movie::MenuScreen::HighScores);
  // The speed table holds the result in its place, the line lit.
  rt::Clip* records = menu()->child_ptr("hiscore_menu");
  ASSERT_NE(records, nullptr);
  bool found = false;
  for (int n = 1; n <= 10; ++n) {
    rt::Clip* line = records->child_ptr("line" + std::to_string(n));
    if (!line) continue;
    auto* player = dynamic_cast<rt::TextField*>(line->child_ptr("player"));
    auto* points = dynamic_cast<rt::TextField*>(line->child_ptr("score"));
    if (player && points && player->text() == "Ира" && points->text() == std::to_string(score)) {
      found = true;
      EXPECT_EQ(line->current_frame(), 2);
      EXPECT_EQ(n, 2);  // below 900, above 20
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
