// The rest of a turn on the stage: falls and refill, the line check with its hint and rescue,
// the hint button, the next bug's draw and fly-in, and the webs of the wait.
#include <gtest/gtest.h>

#include <set>

#include "game/bug_kind.h"
#include "game/turn_hud.h"
#include "game_fixture.h"
#include "movie/root/tuning.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;
using orvik::game::fixture::kQuiet;
using orvik::game::fixture::kSevens;

namespace {

// A web on the diagonal locks every line: no entry point gives anything.
constexpr const char* kAllLocked =
    "1c 2 3 4 5 6 "
    "3 4c 5 6 1 2 "
    "5 6 1c 2 3 4 "
    "1 2 3 4c 5 6 "
    "3 4 5 6 1c 2 "
    "5 6 1 2 3 4c";

void set_tuning(GameOnStage& g, const std::string& transport) {
  movie::TuningTable t;
  movie::parse_data(transport, t);
  g.game->tuning_table = t;
}

// Starts a turn's end as a pass that found nothing does: frame 5, then the wait.
void enter_check(GameOnStage& g) {
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
}

TEST(Falls, ColumnWithTwoEmptyBottomCellsFallsTwoRowsInOneGo) {
  GameOnStage g(Mode::Endless,
                "1 2 3 4 5 6 "
                "3 4 5 6 1 2 "
                "5 6 1 2 3 4 "
                "2 2 3 4 5 6 "
                ". 4 5 6 1 2 "
                ". 6 1 2 3 4");
  std::vector<Ball*> column;
  for (int j = 0; j < 4; ++j) column.push_back(g.game->bug_at(0, j));
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameFalls); });
  EXPECT_FALSE(g.game->gun->on_mouse_down);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(g.game->bug_at(0, j + 2), column[static_cast<size_t>(j)]);
  EXPECT_FALSE(g.game->bug_at(0, 0));
  EXPECT_FALSE(g.game->bug_at(0, 1));
  for (int n = 1; n <= 5; ++n) {
    g.tick();
    for (int j = 0; j < 4; ++j) {
      const double start = 60.0 * j, target = 60.0 * (j + 2);
      EXPECT_DOUBLE_EQ(column[static_cast<size_t>(j)]->y, start + (target - start) * 0.04 * n * n) << n;
    }
    EXPECT_EQ(g.on_frame(), n < 5 ? kFrameFalls : kFrameRefill);
  }
  EXPECT_EQ(g.count_prefix("bugs_hit_"), 1);
  // The refill drops two plain bugs into the top of the column from 480 pixels up.
  Ball* top = g.game->bug_at(0, 0);
  ASSERT_TRUE(top);
  EXPECT_TRUE(is_plain(top->current_frame()));
  EXPECT_EQ(top->y, -480);
  g.tick();
  EXPECT_DOUBLE_EQ(top->y, -480 + 480 * 0.2);
  g.tick(4);
  EXPECT_EQ(top->y, 0);
  EXPECT_EQ(g.on_frame(), kFrameRefill);
  g.tick();
  EXPECT_EQ(g.count_prefix("bugs_hit_"), 2);
  EXPECT_NE(g.on_frame(), kFrameRefill);  // on to the next pass
}

// After a strong shot from the top the emptied top cells are simply refilled; from the bottom
// the column falls into the emptied bottom cells first, the shot bug with it.
TEST(Falls, StrongShotsFromTopAndBottomRefillInOrder) {
  struct Case {
    Side side;
    int shot_row_after_falls;  // where the shot bug ends
    int fell;                  // bugs that fell
  } cases[] = {{Side::Top, 1, 0}, {Side::Bottom, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(side_name(c.side));
    GameOnStage g(Mode::Adventure, kQuiet);
    g.arm(13);
    g.aim({c.side, 2});
    g.click();
    ASSERT_TRUE(g.fired());
    g.tick(kPushTicks);
    ASSERT_EQ(g.on_frame(), kFrameFalls);
    EXPECT_EQ(static_cast<int>(g.game->fallballs.size()), c.fell);
    const Ball* shot = g.game->bug_at(2, c.shot_row_after_falls);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->current_frame(), 3);
    EXPECT_FALSE(g.game->bug_at(2, 0));
    g.tick(5);
    ASSERT_EQ(g.on_frame(), kFrameRefill);
    ASSERT_EQ(g.game->fallballs.size(), 1u);  // only the top cell is new
    EXPECT_EQ(g.game->fallballs[0].get(), g.game->bug_at(2, 0));
    EXPECT_EQ(g.game->bug_at(2, 0)->y, -480);
  }
}

// The check examines three entry points a tick and ends on the ninth; its counts land on the
// entry bugs and the hint it leaves is the last match in checking order.
TEST(LineCheck, RunsInTheBackgroundAndLeavesTheLastHint) {
  for (Mode mode : {Mode::Adventure, Mode::Endless}) {
    GameOnStage g(mode, kSevens);
    g.arm(8);
    enter_check(g);
    EXPECT_EQ(g.on_frame(), kFrameGun);
    EXPECT_TRUE(g.game->gun->on_mouse_down);  // the wait gives back what the check took
    g.tick(6);
    EXPECT_EQ(g.game->_k, 3);     // 18 entry points done
    EXPECT_EQ(g.game->hintx, 1);  // top column 1 so far
    EXPECT_EQ(g.game->check_status, 6);
    g.tick(2);
    EXPECT_EQ(g.game->check_status, 9);
    EXPECT_EQ(g.game->hintx, 2);
    EXPECT_EQ(g.game->hinty, 5);
    EXPECT_EQ(g.game->hintrot, 180);
    EXPECT_EQ(g.game->bug_at(0, 0)->left_allowed, 3);
    EXPECT_EQ(g.game->bug_at(1, 0)->top_allowed, 3);
    EXPECT_EQ(g.game->bug_at(2, 5)->bottom_allowed, 3);
    EXPECT_EQ(g.game->bug_at(5, 0)->right_allowed, 0);
    g.tick();  // the final step: a bug with matches is kept
    EXPECT_EQ(g.game->gun_ball()->current_frame(), 8);
    if (mode == Mode::Adventure) {
      EXPECT_FALSE(g.game->on_enter_frame);
    } else {
      EXPECT_FALSE(g.game->child_ptr("tst")->on_enter_frame);
    }
  }
}

// The check stands still while the game is paused and carries on where it stood.
TEST(LineCheck, StandsStillWhilePaused) {
  GameOnStage g(Mode::Endless, kSevens);
  g.arm(8);
  enter_check(g);
  g.tick(2);
  g.stage.run_script([&] { g.game->pausegame(); });
  g.tick(20);
  EXPECT_EQ(g.game->_k, 1);
  EXPECT_EQ(g.game->_j, 0);
  g.stage.run_script([&] { g.game->resumegame(); });
  g.tick(7);
  EXPECT_EQ(g.game->check_status, 9);
}

// A plain or universal bug with no match anywhere is rescued by the final step.
TEST(LineCheck, RescueByLevel) {
  struct Case {
    Mode mode;
    int level;
    int loaded;
    std::set<int> outcomes;  // over several seeds
  } cases[] = {
      {Mode::Adventure, 5, 3, {13}},
      {Mode::Adventure, 6, 3, {10, 13}},
      {Mode::Endless, 6, kUniversal, {kStrongUniversal}},
      {Mode::Endless, 7, 3, {10, 13}},
      {Mode::Adventure, 9, 14, {14}},
      {Mode::Endless, 9, kDestroyer, {kDestroyer}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.mode == Mode::Adventure ? " adventure" : " endless"));
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      GameOnStage g(c.mode, kAllLocked);
      g.stage.random().seed(seed);
      g.game->level = c.level;
      g.arm(c.loaded);
      enter_check(g);
      g.tick(9);
      EXPECT_EQ(g.game->check_status, 0);
      seen.insert(g.game->gun_ball()->current_frame());
    }
    EXPECT_EQ(seen, c.outcomes);
  }
}

// The hint costs 30 of the time and points into the line; asked for before the check has
// found anything it is ignored and free; asked for during the resolution it comes, and is
// charged, with the first match the next check finds.
TEST(Hint, TimingAndCost) {
  {
    GameOnStage g(Mode::Adventure, kSevens);
    g.arm(8);
    g.game->time = 100;
    enter_check(g);
    g.stage.run_script([&] { g.game->hint_btn_onRelease(); });
    EXPECT_EQ(g.game->time, 100);
    EXPECT_FALSE(g.game->arrow_mc);
    g.tick(9);
    g.stage.run_script([&] { g.game->hint_btn_onRelease(); });
    EXPECT_EQ(g.game->time, 70);
    rt::Clip* arrow = g.game->arrow_mc.get();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->parent(), g.game->balls_cont);
    EXPECT_EQ(arrow->depth(), 65535);
    EXPECT_EQ(arrow->x, 120);
    EXPECT_EQ(arrow->y, 300);
    EXPECT_EQ(arrow->rotation, 180);
    // A pass takes it back: it vanishes in 10 ticks.
    rt::ClipRef gone = g.game->arrow_mc;
    g.start_pass();
    EXPECT_FALSE(g.game->hintx);
    EXPECT_FALSE(g.game->arrow_mc);
    g.tick(kArrowVanishTicks - 1);
    EXPECT_TRUE(gone);
    g.tick();
    EXPECT_FALSE(gone);
  }
  for (Mode mode : {Mode::Adventure, Mode::Endless}) {
    GameOnStage g(mode, kSevens);
    g.arm(8);
    g.game->time = 10;
    g.stage.run_script([&] { g.game->goto_and_stop(kFrameFalls); });
    g.stage.run_script([&] { g.game->hint_btn_onRelease(); });
    EXPECT_TRUE(g.game->needhint);
    EXPECT_EQ(g.game->time, 10);
    // Nothing falls, nothing blows: the turn comes back to a check, whose first match (left
    // row 0) is shown at once and charged once.
    ASSERT_GE(g.tick_until([&] { return static_cast<bool>(g.game->arrow_mc); }), 0);
    EXPECT_FALSE(g.game->needhint);
    EXPECT_EQ(g.game->arrow_mc->rotation, -90);
    EXPECT_EQ(g.game->arrow_mc->x, 0);
    EXPECT_EQ(g.game->arrow_mc->y, 0);
    if (mode == Mode::Adventure) {
      // The charge took the adventure's bar below empty (10 - 30); the drain, which runs after
      // the check, ends the game on that very tick.
      EXPECT_EQ(g.game->time, 0);
      EXPECT_EQ(g.on_frame(), kFrameGameOver);
      continue;
    }
    EXPECT_EQ(g.game->time, 0);
    g.tick(9);
    EXPECT_EQ(g.game->time, 0);
    EXPECT_EQ(g.game->arrow_mc->rotation, -90);
    EXPECT_EQ(g.game->hintrot, 180);  // the check went on to the last match all the same
  }
}

// The button at the bottom strip: a press sounds, the release asks for the hint; the gun does
// not take the click for a shot.
TEST(Hint, ButtonOnTheBottomStrip) {
  GameOnStage g(Mode::Endless, kSevens);
  g.arm(8);
  g.game->time = 50;
  enter_check(g);
  g.tick(9);
  g.move_to({580, 590});
  g.click();
  EXPECT_EQ(g.count("button_click"), 1);
  EXPECT_EQ(g.game->time, 20);
  EXPECT_TRUE(g.game->arrow_mc);
  EXPECT_FALSE(g.fired());
  EXPECT_EQ(g.count("bad_move"), 0);
}

TEST(NextBug, DrawnOnFrameFiveAnnouncedAndFlownIn) {
  struct Case {
    Mode mode;
    const char* table;
    int frame;
    const char* text;
  } cases[] = {
      {Mode::Adventure, "level_prob_1_1=1,0,0,0", 11, "Сильный жук"},
      {Mode::Endless, "level_prob_1=1,0,0,0", 11, "сильный жук"},
      {Mode::Endless, "level_prob_1=0,0,0,1", kDestroyer, "разрушающий жук"},
      {Mode::Endless, "level_prob_1=0,0,0,0", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    GameOnStage g(c.mode, kQuiet);
    set_tuning(g, c.table);
    g.stage.random().seed(3);
    g.arm(8);
    enter_check(g);
    Ball* next = g.game->next_ball;
    EXPECT_TRUE(next->visible);
    if (c.frame == 1) {
      EXPECT_TRUE(is_plain(next->current_frame()));
    } else if (c.frame == 11) {
      EXPECT_TRUE(is_strong(next->current_frame()));
    } else {
      EXPECT_EQ(next->current_frame(), c.frame);
    }
    EXPECT_EQ(g.game->bonusbugtext->showing(), *c.text != 0);
    if (*c.text) {
      EXPECT_EQ(g.game->bonusbugtext_, c.text);
    }
    EXPECT_EQ(next->x, -60);
    EXPECT_EQ(next->y, 300);
    g.tick(kFlyTicks - 1);
    EXPECT_NE(next->x, 140);
    g.tick();
    EXPECT_EQ(next->x, 140);
    EXPECT_EQ(next->y, 177);
    EXPECT_EQ(next->rotation, -90);
    g.tick(kBonusTextTicks - kFlyTicks);
    EXPECT_FALSE(g.game->bonusbugtext->showing());
  }
}

int caged_count(const GameOnStage& g) {
  int n = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) n += g.game->bug_at(i, j)->cage()->caged();
  }
  return n;
}

// An unplanned web may come every 90 ticks, never onto a board with three webs; it closes
// animated and restarts the line check.
TEST(Webs, UnplannedEveryNinetyTicksBelowThreeCages) {
  struct Case {
    const char* board;
    int webs_at_90, webs_at_180;
  } cases[] = {
      {"1c 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4c", 3, 3},
      {"1c 2 3 4 5 6 3 4c 5 6 1 2 5 6 1 2 3 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4c", 3, 3},
  };
  for (const auto& c : cases) {
    GameOnStage g(Mode::Endless, c.board);
    set_tuning(g, "level_web_1=1");
    g.arm(8);
    enter_check(g);
    const int before = caged_count(g);
    g.tick(kWebChanceTicks - 1);
    EXPECT_EQ(caged_count(g), before);
    g.tick();
    EXPECT_EQ(g.count("lock"), c.webs_at_90 - before);
    if (c.webs_at_90 > before) {
      // The check, long finished, begins again from the first entry point.
      EXPECT_EQ(g.game->_k, 0);
      EXPECT_EQ(g.game->_j, 0);
      EXPECT_TRUE(g.game->child_ptr("tst")->on_enter_frame);
    } else {
      EXPECT_FALSE(g.game->child_ptr("tst")->on_enter_frame);  // still the finished check
    }
    g.tick(2);
    EXPECT_EQ(caged_count(g), c.webs_at_90);
    g.tick(kWebChanceTicks);
    EXPECT_EQ(caged_count(g), c.webs_at_180);
  }
}

// The planned web comes to a player who waits: 400 ticks at level 3 on a board without webs,
// 380 at level 4 with at most one; never at level 3 when a web is already there.
TEST(Webs, PlannedWebWhenThePlayerWaits) {
  struct Case {
    int level;
    const char* board;
    int due;  // ticks; 0: none
  } cases[] = {
      {3, kQuiet, 400},
      {3, "1c 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4", 0},
      {4, "1c 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4", 380},
      {20, kQuiet, 140},
      {2, kQuiet, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    GameOnStage g(Mode::Adventure, c.board);
    g.game->level = c.level;
    g.arm(8);
    enter_check(g);
    const int before = caged_count(g);
    g.tick(c.due ? c.due - 1 : 500);
    EXPECT_EQ(g.count("lock"), 0);
    if (c.due) {
      g.tick();
      EXPECT_EQ(g.count("lock"), 1);
      g.tick();
      EXPECT_EQ(caged_count(g), before + 1);
    }
  }
}

// The timers stop while the game is paused and for good once the shot fires.
TEST(Webs, NoneWhilePausedOrAfterTheShot) {
  GameOnStage g(Mode::Endless, kSevens);
  set_tuning(g, "level_web_1=1");
  g.arm(8);
  enter_check(g);
  g.stage.run_script([&] { g.game->pausegame(); });
  g.tick(200);
  EXPECT_EQ(g.count("lock"), 0);
  g.stage.run_script([&] { g.game->resumegame(); });
  g.aim({Side::Left, 0});
  g.click();
  ASSERT_TRUE(g.fired());
  g.stage.run_script([&] { g.game->pausegame(); });  // keep the board as the shot left it
  g.tick(200);
  EXPECT_EQ(g.count("lock"), 0);
}

}  // namespace
