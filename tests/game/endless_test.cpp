// The endless game: its opening, an empty bar at every level that only points fill, the points
// each level needs, level after level with their music and bombs, and what it has no part of
// (drain, alert, game over).
#include <gtest/gtest.h>

#include <cmath>

#include "game/bug_kind.h"
#include "game/endless_rules.h"
#include "game/game_menu.h"
#include "game/board_text.h"
#include "game/hud.h"
#include "game_fixture.h"
#include "movie/root/tuning.h"

using namespace orvik;
using namespace orvik::game;
using namespace orvik::game::fixture;

namespace {

// Webs and bombs are kept out unless a test asks for them.
movie::TuningTable table(const std::string& text = "base_web=0|level_web_1=0|level_web_2=0|level_web_3=0") {
  movie::TuningTable t;
  movie::parse_data(text, t);
  return t;
}

// An endless clip as the root attaches it, with the lessons off.
struct Endless : AttachedGame {
  explicit Endless(const movie::TuningTable& t = table(), uint64_t seed = 3) {
    stage.random().seed(seed);
    stage.set_var("skiptutorial", true);
    attach(Mode::Endless, t);
  }
  bool waiting() const { return game->current_frame() == kFrameGun && game->gun->on_mouse_up; }
  // Plays on from the start panel to the first wait.
  void start() {
    ASSERT_TRUE(open_endless(stage, *game));
    ASSERT_GE(tick_until([&] { return waiting(); }), 0);
  }
  // Fills the bar during a wait, as a scoring turn would, and plays on to the next level's wait.
  void level_up() {
    ASSERT_TRUE(waiting());
    const int next = game->level + 1;
    stage.run_script([&] {
      game->add_score(1e6);
      game->goto_and_stop(kFrameResolve);  // the turn played out finds the bar full
    });
    ASSERT_GE(tick_until([&] { return game->level == next && waiting(); }, 400), 0);
  }
  int bombs_on_board() const {
    int n = 0;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) n += is_bomb_frame(game->frame_at(i, j)) ? 1 : 0;
    }
    return n;
  }
  int caged() const {
    int n = 0;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) n += GameClip::cell_caged(game->bug_at(i, j)) ? 1 : 0;
    }
    return n;
  }
};

TEST(Endless, OpensOnAnEmptyBarAtLevelOneWithTheSecondTrack) {
  Endless g;
  g.start();
  EXPECT_EQ(g.game->level, 1);
  EXPECT_EQ(g.game->lev_txt, "1");
  EXPECT_EQ(g.game->time, 0);
  EXPECT_EQ(g.game->next_lev, 300);
  ASSERT_FALSE(g.music.empty());
  EXPECT_EQ(g.music.front(), "Music_2.mo3");
  // Nothing drains the bar: no alert, no game over, however long the player waits.
  g.tick(2000);
  EXPECT_EQ(g.game->time, 0);
  EXPECT_EQ(g.game->current_frame(), kFrameGun);
  EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "time_alert"), 0);
}

TEST(Endless, FirstBoardDrawsItsBombsByRowOneAndPlacesThemAll) {
  // Factor 0.1 makes the draw a sure three.
  Endless g(table("base_web=0|level_bombs_1=0.1|level_bombs_2=0"));
  ASSERT_TRUE(open_endless(g.stage, *g.game));
  EXPECT_EQ(g.bombs_on_board(), 3);
  EXPECT_EQ(g.stage.var("last_bombs"), rt::Value(3));
  EXPECT_EQ(g.caged(), 0);  // and no cages
}

TEST(Endless, LessonFirstUnlessTheyAreOff) {
  rt::Stage stage;
  stage.register_symbol("tutor1", [] { return std::make_shared<rt::Clip>(); });
  auto clip = make_endless_clip(stage);
  auto* game = static_cast<GameClip*>(clip.get());
  game->sound_sink = [](const std::string&) {};
  game->music_sink = [](const std::string&) {};
  stage.root().add_child(clip, "game", 10);
  rt::Clip* lesson = game->tutor.get();
  ASSERT_NE(lesson, nullptr);
  EXPECT_DOUBLE_EQ(lesson->x, 140);
  EXPECT_EQ(game->balls_count, 0);  // the board waits for the lesson
  stage.run_script([&] { game->call_tutor_complete(); });
  EXPECT_GT(game->balls_count, 0);
  EXPECT_FALSE(game->tutor_complete);  // once only
}

TEST(Endless, TheBarFollowsTheTimeOnlyWhileThePlayGoesOn) {
  Endless g;
  g.start();
  g.game->time = 50;
  g.tick();
  EXPECT_DOUBLE_EQ(g.game->time_mc->line()->x, 50);
  g.stage.run_script([&] { g.game->pausegame(); });
  g.game->time = 70;
  g.tick(3);
  EXPECT_DOUBLE_EQ(g.game->time_mc->line()->x, 50);
  g.stage.run_script([&] { g.game->resumegame(); });
  g.tick();
  EXPECT_DOUBLE_EQ(g.game->time_mc->line()->x, 70);
}

TEST(Endless, ALaterStartLevelOpensStraightOnItsOwnBoard) {
  Endless g(table("start_level=3|base_web=0"));
  ASSERT_GE(g.tick_until([&] { return g.waiting(); }), 0);
  EXPECT_EQ(g.game->level, 3);
  EXPECT_EQ(g.game->lev_txt, "3");
  EXPECT_EQ(g.game->panel_ok(), nullptr);  // no start panel on the way
  EXPECT_EQ(g.music.back(), "Music_1.mo3");
}

TEST(Endless, PointsEachLevelNeeds) {
  // Each point adds 1.3 / next_lev of the bar: level 1 about 231, level 2 about 308, level 5 about 481.
  const struct {
    int completed;  // the level before; 0 = the first board's own 300
    int points;
  } cases[] = {{0, 231}, {1, 308}, {4, 481}};
  for (const auto& c : cases) {
    GameOnStage g(Mode::Endless, kQuiet);
    g.game->next_lev = c.completed == 0 ? 300 : endless_next_lev(c.completed);
    g.game->time = 0;
    g.game->add_score(c.points - 1);
    EXPECT_FALSE(g.game->level_complete) << c.points;
    g.game->add_score(1);
    EXPECT_TRUE(g.game->level_complete) << c.points;
  }
  EXPECT_EQ(endless_next_lev(1), 400);
  EXPECT_EQ(endless_next_lev(2), 500);
  EXPECT_EQ(endless_next_lev(3), 600);
  EXPECT_EQ(endless_next_lev(7), 700);
}

TEST(Endless, LevelsFollowAtOnceWithTheirMusicLookAndBar) {
  Endless g;
  g.start();
  g.music.clear();
  g.level_up();
  EXPECT_EQ(g.game->lev_txt, "2");
  EXPECT_EQ(g.game->next_lev, 400);
  EXPECT_EQ(g.game->time, 0);
  EXPECT_EQ(g.game->child_ptr("background_")->current_frame(), 2);
  EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "level_up"), 0);
  EXPECT_EQ(std::count(g.sounds.begin(), g.sounds.end(), "level_complete"), 1);
  g.level_up();
  EXPECT_EQ(g.game->next_lev, 500);
  EXPECT_EQ(g.game->child_ptr("background_")->current_frame(), 3);
  const std::vector<std::string> expected = {"Music_3.mo3", "Music_1.mo3"};
  EXPECT_EQ(g.music, expected);
  // The pause menu came back with the board, and the game plays on unpaused.
  ASSERT_NE(g.game->game_menu(), nullptr);
  EXPECT_FALSE(g.game->gamepaused);
}

TEST(Endless, TableRowsRepeatEveryEightyLevels) {
  const struct {
    int level, row;
  } cases[] = {{1, 1}, {80, 80}, {81, 1}, {117, 37}, {161, 1}};
  for (const auto& c : cases) {
    GameOnStage g(Mode::Endless, kQuiet);
    g.game->level = c.level;
    EXPECT_EQ(g.game->level_key("level_prob"), "level_prob_" + std::to_string(c.row)) << c.level;
    EXPECT_EQ(endless_row(c.level), c.row);
  }
}

TEST(Endless, RowsWithoutABombFactorStillPlaceTwoCarriedBombs) {
  // Row 37 (levels 37 and 117) has no factor while its neighbours draw bombs freely: the three
  // bombs the old board carries over stay three, and the new board shows two of them.
  for (int level : {37, 117}) {
    Endless g(table("base_web=0|level_bombs_36=1|level_bombs_38=1"), 11);
    g.start();
    g.stage.run_script([&] {
      set_board(*g.game, layout("21 2 3 4 5 6 3 22 5 6 1 2 5 6 1 2 23 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4"));
      g.game->level = level - 1;
      g.game->add_score(1e6);
      g.game->goto_and_stop(kFrameResolve);
    });
    ASSERT_GE(g.tick_until([&] { return g.game->level == level && g.waiting(); }, 400), 0);
    EXPECT_EQ(g.stage.var("last_bombs"), rt::Value(3)) << level;
    EXPECT_EQ(g.bombs_on_board(), 2) << level;
  }
}

TEST(Endless, LevelOneWebsEveryNinetyTicksUntilThreeAreCaged) {
  Endless g(table("base_web=0|level_web_1=1"));
  g.start();
  ASSERT_EQ(g.caged(), 0);
  // The tick of the wait on which each web starts to fall.
  std::vector<int> webs_at;
  for (int t = 1; t <= 400; ++t) {
    const int before = g.caged();
    g.tick();
    if (g.caged() > before) webs_at.push_back(t);
  }
  ASSERT_EQ(webs_at.size(), 3u);
  EXPECT_LE(webs_at[0], 90);
  EXPECT_GE(webs_at[0], 88);
  EXPECT_EQ(webs_at[1] - webs_at[0], 90);
  EXPECT_EQ(webs_at[2] - webs_at[1], 90);
  g.tick(400);
  EXPECT_EQ(g.caged(), 3);
}

TEST(Endless, AHintWithLittleInTheBarEmptiesItAndPlayGoesOn) {
  GameOnStage g(Mode::Endless, kQuiet);
  g.arm(1);
  g.tick();
  g.game->time = 12;
  g.game->hintx = 0;
  g.game->hinty = 0;
  g.game->hintrot = 0;
  g.stage.run_script([&] { g.game->hint_btn_onRelease(); });
  EXPECT_EQ(g.game->time, 0);
  g.tick(100);
  EXPECT_EQ(g.on_frame(), kFrameGun);
  EXPECT_FALSE(g.game->gamestoped);
}

}  // namespace
