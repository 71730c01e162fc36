// Resolution passes run on the stage: groups, new bombs, blasts and their chains, the
// destroyer's colour clear, scoring with its time gain, combos, and the count-only check.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/bug_kind.h"
#include "game/hud.h"
#include "game_fixture.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;

namespace {

constexpr const char* kEmptyTop =
    ". . . . . . "
    ". . . . . . "
    ". . . . . . ";

// What each board bug does in the pass: b bursts, s bursts and stays as a bomb (adventure),
// * becomes a bomb at once (endless), x explodes, . nothing. Rows top first, one word a row.
std::string fates(const std::vector<rt::ClipRef>& before, const std::vector<bool>& was_bomb) {
  std::string out;
  for (int j = 0; j < kBoardSize; ++j) {
    if (j) out += ' ';
    for (int i = 0; i < kBoardSize; ++i) {
      const size_t k = static_cast<size_t>(i * kBoardSize + j);
      const Ball* b = before[k].as<Ball>();
      char f = '.';
      if (b) {
        const BallState s = b->anim().state();
        if (s == BallState::Blow) {
          f = 'x';
        } else if (s == BallState::Chainblow) {
          f = b->showbomb ? 's' : 'b';
        } else if (b->bomb && !was_bomb[k]) {
          f = '*';
        }
      }
      out += f;
    }
  }
  return out;
}

struct PassCase {
  const char* name;
  Mode mode;
  std::string board;
  std::optional<int> bonus20;
  const char* fates;         // right after the pass
  double pass_score;         // right after the pass
  int ok;
  int falls_after;           // ticks from the pass until the falls begin
  double total_score;        // once the falls begin
  std::string after_falls;   // the board packed by the falls, before the refill
};

const PassCase kPasses[] = {
    {"universal joins two colours", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "1 1 9 2 2 3", std::nullopt,
     "...... ...... ...... ...... ...... bbbbb.", 15, 6, 15, 15, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . . . 3"},
    {"row of four: right end becomes the bomb", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         "5 6 . . . . "
         "4 4 4 4 1 2", std::nullopt,
     "...... ...... ...... ...... ...... bbb*..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "5 6 . 24 1 2"},
    {"column of four: bottom becomes the bomb", Mode::Endless,
     ". . . . . . "
     ". . . . . . "
     ". . 6 . . . "
     ". . 6 . . . "
     ". 1 6 . . . "
     ". 2 6 . . . ", std::nullopt,
     "...... ...... ..b... ..b... ..b... ..*...", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". 1 . . . . "
         ". 2 26 . . ."},
    {"group of seven makes one bomb at its fourth", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         "5 . . . . . "
         "5 5 5 5 5 5", std::nullopt,
     "...... ...... ...... ...... b..... bb*bbb", 28, 7, 15, 28, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . 25 . . ."},
    // The walk turns left before right: from (2,4) it takes (1,4) fourth, not (3,4).
    {"the walk's fourth bug becomes the bomb", Mode::Endless, std::string(kEmptyTop) +
         ". 5 5 . . . "
         ". 5 5 5 . . "
         ". 1 2 3 . .", std::nullopt,
     "...... ...... ...... .bb... .*bb.. ......", 15, 5, 15, 15, std::string(kEmptyTop) +
         ". . . . . . "
         ". 25 . . . . "
         ". 1 2 3 . ."},
    {"adventure bomb bursts, then stays as a bomb", Mode::Adventure, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "4 4 4 4 1 2", std::nullopt,
     "...... ...... ...... ...... ...... bbbs..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . 24 1 2"},
    {"universal fourth becomes a bomb of the group's colour", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "4 4 4 9 . .", std::nullopt,
     "...... ...... ...... ...... ...... bbb*..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . 24 . ."},
    {"adventure universal fourth", Mode::Adventure, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "4 4 4 9 . .", std::nullopt,
     "...... ...... ...... ...... ...... bbbs..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . 24 . ."},
    {"caged fourth loses its web as it becomes a bomb", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "3 3 3 3c 1c .", std::nullopt,
     "...... ...... ...... ...... ...... bbb*..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . 23 1c ."},
    {"bomb in a group explodes and no new bomb is made", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "7 7 7 27 . 5", std::nullopt,
     "...... ...... ...... ...... ...... bbbx..", 6, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . . . 5"},
    {"landed destroyer fourth: adventure removes it", Mode::Adventure, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "2 2 2 32 . .", std::nullopt,
     "...... ...... ...... ...... ...... bbbs..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . . . ."},
    {"landed destroyer fourth: endless makes a bomb", Mode::Endless, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "2 2 2 32 . .", std::nullopt,
     "...... ...... ...... ...... ...... bbb*..", 10, 4, 15, 10, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . 22 . ."},
    // The destroyer landed on a bomb of colour 3: every 3 goes, bombs explode, universal bugs
    // stay (the one next to the bomb then falls to its blast).
    {"destroyer clears colour 3", Mode::Endless,
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     "3 . . . . 9 "
     "5 1 4 . 2 4 "
     "33 6 9 23 1 3", 3,
     "...... ...... ...... b..... ...... b..x.b", 6, 0, 30, 36,
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". 1 . . . 9 "
     "5 6 . . . 4"},
    // Shot into a universal bug: the destroyer keeps its own frame and goes with every
    // universal bug; plain bugs stay.
    {"destroyer clears universal bugs", Mode::Endless,
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". . . . . 9 "
     "5 1 4 . 2 4 "
     "20 6 9 3 1 3", 9,
     "...... ...... ...... .....b ...... b.b...", 6, 0, 15, 6,
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". 1 . . 2 4 "
     "5 6 4 3 1 3"},
    // A corner bomb hits only its three board neighbours; the group mate beside it has burst
    // by then and is not hit again.
    {"corner bomb", Mode::Endless,
     "21 1 1 . . . "
     "5 6 . . . . "
     ". . . . . . "
     ". . . . . . "
     ". . . . . . "
     ". . . . . . ", std::nullopt,
     "xbb... ...... ...... ...... ...... ......", 3, 3, 30, 15, std::string(kEmptyTop) + std::string(kEmptyTop)},
    // Three bombs set each other off in turn; the falls wait for the last victim.
    {"bomb chain", Mode::Endless, std::string(kEmptyTop) +
         ". 5 . . 6 . "
         "2 2 22 23 24 . "
         ". . . . . 7", std::nullopt,
     "...... ...... ...... ...... bbx... ......", 3, 3, 60, 36, std::string(kEmptyTop) + std::string(kEmptyTop)},
    // The bomb of the group goes off on the tick the new bomb beside it ends its burst: the new
    // bomb is set off before it has taken its bomb frame, and its blast still leads to the falls.
    {"new bomb set off as it forms", Mode::Adventure, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         "4 4 24 4 1 2", std::nullopt,
     "...... ...... ...... ...... ...... bbxs..", 6, 4, 3 * kBlowTicks, 21, std::string(kEmptyTop) +
         ". . . . . . "
         ". . . . . . "
         ". . . . . 2"},
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class Pass : public ::testing::TestWithParam<PassCase> {};

TEST_P(Pass, BlowsScoresAndFalls) {
  const PassCase& c = GetParam();
  GameOnStage g(c.mode, c.board);
  g.game->bonus20 = c.bonus20;
  std::vector<rt::ClipRef> before;
  std::vector<bool> was_bomb;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      before.push_back(g.game->cell(i, j));
      was_bomb.push_back(g.game->bug_at(i, j) && g.game->bug_at(i, j)->bomb);
    }
  }
  g.start_pass();
  EXPECT_EQ(fates(before, was_bomb), c.fates);
  EXPECT_EQ(g.game->score, c.pass_score);
  EXPECT_EQ(g.game->ok, c.ok);
  EXPECT_FALSE(g.game->bonus20.has_value());

  const int ticks = g.tick_until([&] { return g.on_frame() == kFrameFalls; });
  EXPECT_EQ(ticks, c.falls_after);
  EXPECT_EQ(g.game->inaction, 0);
  EXPECT_EQ(g.game->score, c.total_score);
  g.tick();  // a bomb that stays takes its bomb frame one tick after its burst
  EXPECT_EQ(g.board(), fixture::layout(c.after_falls));
}

std::string pass_name(const ::testing::TestParamInfo<PassCase>& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Resolution, Pass, ::testing::ValuesIn(kPasses), pass_name);


// A line of bombs: each goes off once, one step deeper, the sound climbing to bomb_5 and staying
// there; the score keeps full points while the time gain halves from the first explosion on.
TEST(BombChain, EachBombOnceWithClimbingSoundAndHalvedTimeGain) {
  GameOnStage g(Mode::Endless, std::string(kEmptyTop) +
                                   "2 . . . . . "
                                   "22 23 24 25 26 27 "
                                   "2 . . . . .");
  g.game->time = 0;
  g.start_pass();
  EXPECT_EQ(g.tick_until([&] { return g.on_frame() == kFrameFalls; }), 6 * kBlowTicks);
  EXPECT_EQ(g.count("bomb_1"), 1);
  EXPECT_EQ(g.count("bomb_2"), 1);
  EXPECT_EQ(g.count("bomb_3"), 1);
  EXPECT_EQ(g.count("bomb_4"), 1);
  EXPECT_EQ(g.count("bomb_5"), 2);
  EXPECT_EQ(g.game->score, 36);
  // 1 point before the first bomb went off, then 35 at half the gain; 400 points fill the bar 1.3 times.
  EXPECT_NEAR(g.game->time, (1 + 35 / 2.0) * 1.3 / 400 * kTimeFull, 1e-9);
  EXPECT_TRUE(g.game->bombexplode);
}

TEST(AddScore, ScoreIsWholeWhileTheTimeGainHalvesDuringBombs) {
  struct Case {
    bool bombexplode;
    double time_before, points, score_after, time_after;
    bool complete;
  } cases[] = {
      {false, 0, 10, 10, 6.24, false},
      {true, 0, 10, 10, 3.12, false},
      {false, 190, 10, 10, kTimeFull, true},
      {true, 189.5, 10, 10, kTimeFull, true},
      {true, 188, 10, 10, 191.12, false},
  };
  for (const auto& c : cases) {
    GameOnStage g(Mode::Adventure);
    g.game->bombexplode = c.bombexplode;
    g.game->time = c.time_before;
    g.game->add_score(c.points);
    EXPECT_EQ(g.game->score, c.score_after);
    EXPECT_NEAR(g.game->time, c.time_after, 1e-9) << c.bombexplode << " " << c.time_before;
    EXPECT_EQ(g.game->level_complete, c.complete);
    EXPECT_NEAR(g.game->time_mc->line()->x, c.time_after, 1e-9);
  }
}

// Passes with a group of three repeat by setting the same board again while the refill runs;
// then a pass without groups ends the cascade.
TEST(Combo, AnnouncedAfterTwoOrMorePassesWithGroups) {
  const std::string group = std::string(kEmptyTop) + std::string(kEmptyTop).substr(0, 24) + "1 1 1 . . .";
  const std::string quiet = std::string(kEmptyTop) + std::string(kEmptyTop).substr(0, 24) + "1 2 1 . . .";
  struct Case {
    int passes;
    const char* text;
    const char* points;
  } cases[] = {{1, "", ""}, {2, "2 X КОМБО", "12"}, {3, "3 X КОМБО", "18"}};
  for (const auto& c : cases) {
    GameOnStage g(Mode::Endless, group);
    g.start_pass();
    for (int p = 1; p <= c.passes; ++p) {
      ASSERT_GE(g.tick_until([&] { return g.on_frame() == kFrameRefill; }), 0);
      set_board(*g.game, p == c.passes ? quiet : group);
      ASSERT_GE(g.tick_until([&] { return g.on_frame() != kFrameRefill; }), 0);
    }
    EXPECT_EQ(g.on_frame(), kFrameGun) << c.passes;
    EXPECT_EQ(g.game->combotext, c.text);
    EXPECT_EQ(g.game->comboscore, c.points);
    EXPECT_EQ(g.game->combo->showing(), c.passes > 1);
    EXPECT_EQ(g.count_prefix("combo_"), c.passes > 1 ? 1 : 0);
    EXPECT_EQ(g.game->combos, 0);  // a new wait on frame 6 starts counting again
    g.tick(kComboTicks);
    EXPECT_FALSE(g.game->combo->showing());
  }
}

TEST(Combo, PassWithoutGroupsEndsTheBombHalving) {
  GameOnStage g(Mode::Endless, std::string(kEmptyTop) + std::string(kEmptyTop).substr(0, 24) + "1 2 1 . . .");
  g.game->bombexplode = true;
  g.start_pass();
  EXPECT_FALSE(g.game->bombexplode);
  EXPECT_EQ(g.on_frame(), kFrameGun);  // nothing blew: straight to the check, then the wait
  EXPECT_TRUE(g.sounds.empty());
}

// The count the gun and the line check use: marks and the count, nothing else.
TEST(CheckBalls, CountingLeavesEveryBugAsItWas) {
  const std::string board = std::string(kEmptyTop) +
                            "9 . . . . . "
                            "6 6 6 26 3 3 "
                            "4 4 4 4c 3 21c";
  GameOnStage g(Mode::Adventure, board);
  g.game->bonus20 = 3;
  int ok = -1;
  g.stage.run_script([&] { ok = g.game->check_balls(false); });
  EXPECT_EQ(ok, 12);  // 6 6 6 26 with the universal above it, 4 4 4 4, and 3 3 3
  EXPECT_EQ(g.board(), fixture::layout(board));
  EXPECT_EQ(g.game->score, 0);
  EXPECT_EQ(g.game->bonus20, 3);
  EXPECT_TRUE(g.sounds.empty());
  EXPECT_EQ(g.on_frame(), kFrameGun);
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      if (const Ball* b = g.game->bug_at(i, j)) {
        EXPECT_EQ(b->anim().state(), BallState::Idle) << i << "," << j;
      }
    }
  }
  // The marks are there for whoever asked: the universal joined the 6s, not the 4s below them.
  const Ball* u = g.game->bug_at(0, 3);
  EXPECT_EQ(u->c4, 0);
  EXPECT_EQ(u->c6, 1);
  EXPECT_EQ(g.game->bug_at(3, 5)->_bomb, true);
  g.tick(30);
  EXPECT_EQ(g.board(), fixture::layout(board));
}

}  // namespace
