// The board on the game clip: cells off the board, the lock test and the webs, bombs, the board
// fill with its bombs, cages and entry, and a game that opens and settles on its own.
#include <gtest/gtest.h>

#include "game/bug_kind.h"
#include "game/match.h"
#include "game_fixture.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;
using orvik::game::fixture::open_adventure;

namespace {

TEST(Board, CellsOffTheBoardReadEmptyAndWritesAreLost) {
  GameOnStage g(Mode::Endless,
                "1 2 3 4 5 6 "
                "2 3 4 5 6 7 "
                "3 4 5 6 7 8 "
                "4 5 6 7 8 1 "
                "5 6 7 8 1 2 "
                "6 7 8 1 2 3");
  const std::string before = g.board();
  Ball* b = g.game->bug_at(2, 2);
  for (auto [i, j] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 6}, {-1, -1}, {7, 7}}) {
    EXPECT_EQ(g.game->bug_at(i, j), nullptr);
    EXPECT_EQ(g.game->frame_at(i, j), 0);
    g.game->set_cell(i, j, b);
  }
  EXPECT_EQ(g.board(), before);
  // A removed bug still sits in its cell but reads as empty.
  rt::ClipRef kept = g.game->cell(2, 2);
  b->remove();
  EXPECT_FALSE(kept.has_frame());
  EXPECT_EQ(g.game->bug_at(2, 2), nullptr);
}

TEST(Board, LockTestFindsWebsEmptyCellsAndLandedDestroyers) {
  GameOnStage g(Mode::Adventure,
                "1 2 3 4 5 6 "
                "2 3c 4 5 6 7 "
                "3 4 5 6 7 8 "
                "4 5 6 7 33 1 "
                "5 6 7 8 1 . "
                "6 7 8 1 2 23c");
  struct Case {
    Line line;
    int index;
    bool locked;
  } cases[] = {{Line::Row, 0, false}, {Line::Row, 1, true},    {Line::Row, 2, false},   {Line::Row, 3, true},
               {Line::Row, 4, true},  {Line::Row, 5, true},    {Line::Column, 0, false}, {Line::Column, 1, true},
               {Line::Column, 2, false}, {Line::Column, 3, false}, {Line::Column, 4, true}, {Line::Column, 5, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(g.game->line_locked(c.line, c.index), c.locked) << (c.line == Line::Row ? "row " : "column ") << c.index;
  }
}

TEST(Board, WebClosesInNineTicksSoundingLockOnceAndCountsAtOnce) {
  GameOnStage g(Mode::Adventure,
                "1 2 3 4 5 6 "
                "2 3 4 5 6 7 "
                "3 4 5 6 7 8 "
                "4 5 6 7 8 1 "
                "5 6 7 8 1 2 "
                "6 7 8 1 2 3");
  Ball& b = *g.game->bug_at(4, 1);
  g.stage.run_script([&] { GameClip::lock_animated(b); });
  g.tick();
  EXPECT_TRUE(g.game->line_locked(Line::Row, 1));  // still closing, already locking
  EXPECT_EQ(g.count("lock"), 1);
  g.tick(7);
  EXPECT_EQ(b.cage()->current_frame(), 9);
  g.tick();
  EXPECT_EQ(b.cage()->current_frame(), 10);
  g.tick(20);
  EXPECT_EQ(b.cage()->current_frame(), 10);
  EXPECT_EQ(g.count("lock"), 1);
  // A caged bug made into a bomb in play loses its web; a silent lock makes no sound.
  GameClip::open_cage(b);
  EXPECT_FALSE(g.game->line_locked(Line::Row, 1));
  GameClip::lock_silently(*g.game->bug_at(0, 0));
  EXPECT_TRUE(g.game->line_locked(Line::Column, 0));
  EXPECT_EQ(g.count("lock"), 1);
}

TEST(Board, OnlyPlainBugsBecomeBombs) {
  GameOnStage g(Mode::Endless,
                "1 8 9 23 33 . "
                ". . . . . . "
                ". . . . . . "
                ". . . . . . "
                ". . . . . . "
                ". . . . . .");
  for (int i = 0; i < 5; ++i) GameClip::make_bomb(*g.game->bug_at(i, 0));
  EXPECT_EQ(g.board().substr(0, 18), "21 28 9 23 33 .\n. ");
  EXPECT_TRUE(g.game->bug_at(0, 0)->bomb);
  EXPECT_FALSE(g.game->bug_at(2, 0)->bomb);
}

// ---- the fill -------------------------------------------------------------------------------

FillOptions opts(std::optional<double> k, bool first_board, bool cages = false, bool per_cell = false) {
  FillOptions o;
  o.per_cell_readouts = per_cell;
  o.bomb_factor = k;
  o.first_board = first_board;
  o.cages = cages;
  return o;
}

struct Filled {
  std::string board;
  std::vector<double> turns;
  int bombs = 0, caged = 0;
  rt::Value last_bombs;
};

Filled fill(uint64_t seed, Mode mode, FillOptions options, rt::Value last_bombs = 0, rt::Value last_cages = 0) {
  GameOnStage g(mode);
  g.stage.random().seed(seed);
  g.stage.set_var("last_bombs", last_bombs);
  g.stage.set_var("last_cages", last_cages);
  g.stage.run_script([&] { g.game->fill_board(options); });
  Filled f{g.board(), {}, 0, 0, g.stage.var("last_bombs")};
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const Ball* b = g.game->bug_at(i, j);
      f.turns.push_back(b->rotation);
      f.bombs += b->bomb && is_bomb_frame(b->current_frame());
      f.caged += GameClip::cell_caged(b);
    }
  }
  return f;
}

TEST(Fill, SameSeedSameBoard) {
  const FillOptions o = opts(1, true, true, true);
  const Filled a = fill(77, Mode::Adventure, o, 1, 2);
  const Filled b = fill(77, Mode::Adventure, o, 1, 2);
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_NE(a.board, fill(78, Mode::Adventure, o, 1, 2).board);
  for (double t : a.turns) EXPECT_TRUE(t == 0 || t == 90 || t == 180 || t == 270) << t;
}

TEST(Fill, WholeBoardReadOutsStartWithoutGroups) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    GameOnStage g(Mode::Endless);
    g.stage.random().seed(seed);
    g.stage.run_script([&] { g.game->fill_board({}); });
    MatchBoard m;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) m.frame[i][j] = g.game->frame_at(i, j);
    }
    EXPECT_EQ(find_groups(m), 0) << seed;
  }
}

TEST(Fill, BombsCarriedAndDrawnCagesAndWhatFits) {
  struct Case {
    const char* name;
    FillOptions options;
    rt::Value last_bombs, last_cages;
    int bombs_min, bombs_max, caged;
  } cases[] = {
      {"carried bombs, no factor", opts({}, true), "3", 0, 3, 3, 0},
      {"factor 1 adds one to three", opts(1, true), 0, 0, 1, 3, 0},
      {"later boards place two at most", opts(1, false), 3, 0, 2, 2, 0},
      {"cages only when asked", opts({}, true, false), 0, 5, 0, 0, 0},
      {"cages", opts({}, true, true), 0, "4", 0, 0, 4},
      {"unreadable counts place nothing", opts({}, true, true), "lots", "x", 0, 0, 0},
      // A damaged saved game asks for more than the board holds: every bug, and no hang.
      {"more bombs than bugs", opts({}, true), 500, 0, 36, 36, 0},
      {"more cages than bugs", opts({}, true, true), 40, 1000, 36, 36, 36},
  };
  for (const auto& c : cases) {
    const Filled f = fill(9, Mode::Adventure, c.options, c.last_bombs, c.last_cages);
    EXPECT_GE(f.bombs, c.bombs_min) << c.name;
    EXPECT_LE(f.bombs, c.bombs_max) << c.name;
    EXPECT_EQ(f.caged, c.caged) << c.name;
  }
  // What was drawn is added to the carried count.
  for (uint64_t seed = 1; seed < 20; ++seed) {
    const Filled f = fill(seed, Mode::Endless, opts(1, true), 2);
    EXPECT_EQ(f.last_bombs.number(), f.bombs) << seed;
    EXPECT_GE(f.bombs, 3);
  }
}

TEST(Fill, BoardDropsInOverTenTicksEasingIn) {
  GameOnStage g(Mode::Endless);
  g.stage.run_script([&] { g.game->fill_board({}); });
  EXPECT_EQ(g.game->balls_cont->y, kBoardEntryY);
  EXPECT_EQ(g.game->balls_count, 36);
  std::vector<double> ys;
  for (int t = 1; t <= kBoardEntryFrames; ++t) {
    g.tick();
    ys.push_back(g.game->balls_cont->y);
  }
  EXPECT_DOUBLE_EQ(ys[0], -480 + 620 * 0.01);
  EXPECT_DOUBLE_EQ(ys[4], -480 + 620 * 0.25);
  EXPECT_DOUBLE_EQ(ys[9], kBoardY);
}

// A game attached as the root attaches it fills its first board, drops it in, resolves it and
// waits on frame 6; the adventure's first board may start with groups, which blow first.
TEST(Opening, GamesOpenResolveAndWait) {
  for (Mode mode : {Mode::Adventure, Mode::Endless}) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      rt::Stage stage;
      stage.random().seed(seed);
      stage.set_var("last_bombs", 1);
      stage.set_var("last_cages", 2);
      stage.set_var("skiptutorial", true);
      auto clip = mode == Mode::Adventure ? make_adventure_clip(stage) : make_endless_clip(stage);
      auto* game = static_cast<GameClip*>(clip.get());
      std::vector<std::string> sounds;
      game->sound_sink = [&](const std::string& s) { sounds.push_back(s); };
      stage.root().add_child(clip, "game", 10);
      if (mode == Mode::Adventure) {
        // The first map comes before the board; play drops it in, OK on the start panel plays.
        EXPECT_EQ(game->balls_count, 0);
        ASSERT_TRUE(open_adventure(stage, *game));
      } else {
        EXPECT_EQ(game->balls_cont->y, kBoardEntryY);
        // The start panel comes as soon as the board is in: a whole-board read-out has no group.
        int entry = 0;
        while (!game->panel_ok() && entry < 100) {
          stage.tick();
          ++entry;
        }
        EXPECT_EQ(entry, kBoardEntryFrames);
        ASSERT_TRUE(fixture::open_endless(stage, *game));
      }
      int t = 0;
      while (game->current_frame() != kFrameGun && t < 2000) {
        stage.tick();
        ++t;
      }
      ASSERT_EQ(game->current_frame(), kFrameGun) << seed;
      EXPECT_EQ(game->balls_cont->y, kBoardY);
      // The adventure's play button sounds `go` as it is pressed; the board then starts.
      const std::vector<std::string> opening(sounds.begin(), sounds.begin() + (mode == Mode::Adventure ? 2 : 1));
      const std::vector<std::string> expected =
          mode == Mode::Adventure ? std::vector<std::string>{"go", "level_start"} : std::vector<std::string>{"level_start"};
      EXPECT_EQ(opening, expected);
      for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
          const Ball* b = game->bug_at(i, j);
          ASSERT_NE(b, nullptr);
          EXPECT_EQ(b->y, kCellPitch * j);
        }
      }
      EXPECT_EQ(game->check_balls(false), 0);
    }
  }
}

}  // namespace
