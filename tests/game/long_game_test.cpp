// A long scripted game: the adventure's first sub-level played through mouse events at random
// lines (seeded), every refusal and every shot checked against the plain rules, and the board
// checked at every wait.
#include <gtest/gtest.h>

#include <random>

#include "game/bug_kind.h"
#include "game/match.h"
#include "game/push_rules.h"
#include "game_fixture.h"
#include "movie/root/tuning.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;

namespace {

// The adventure table's rows for sub-level 1-1, and the keys every level reads.
constexpr const char* kFirstSubLevel =
    "rainbow_lev=5|universal_lev=10|destroyer_lev=16|start_level=1|base_web=0.9|level_prob_1_1=0.1,0.0,0.0,0.0|"
    "level_bombs_1_1=30|level_web_1_1=0.01|level_tick_1_1=1.05";
// An endless level rich in special bugs and webs, to put every kind of shot through its paces.
constexpr const char* kBusyEndless = "base_web=0.05|level_prob_1=0.2,0.2,0.2,0.2|level_bombs_1=1|level_web_1=0.3";

struct Game {
  rt::Stage stage;
  GameClip* game = nullptr;
  std::vector<std::string> sounds;

  Game(Mode mode, const char* table, uint64_t seed) {
    stage.random().seed(seed);
    for (const char* v : {"last_score", "last_bombs", "last_cages"}) stage.set_var(v, "0");
    stage.set_var("last_lev", "1");
    stage.set_var("last_time", "96");
    stage.set_var("lv", 1);
    stage.set_var("slv", 1);
    stage.set_var("skiptutorial", true);
    auto clip = mode == Mode::Adventure ? make_adventure_clip(stage) : make_endless_clip(stage);
    game = static_cast<GameClip*>(clip.get());
    game->sound_sink = [this](const std::string& s) { sounds.push_back(s); };
    game->sound_stop_sink = [](const std::string&) {};
    movie::TuningTable t;
    movie::parse_data(table, t);
    game->tuning_table = t;
    stage.root().add_child(clip, "game", 10);
    if (mode == Mode::Adventure) {
      EXPECT_TRUE(fixture::open_adventure(stage, *game));
      // Fifty shots would fill or empty the bar of 1-1 long before the end; the bar stands still
      // so the whole run stays on one board (the drain and the sub-level's end have their own tests).
      game->next_lev = 1e9;
      game->tick = 0;
    } else {
      EXPECT_TRUE(fixture::open_endless(stage, *game));
      game->next_lev = 1e9;  // one board all along, as above
    }
  }
  int count(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
  // The player's turn, with the line check over (its last step may still change the loaded bug).
  bool waiting() const {
    const rt::Clip* tst = game->child_ptr("tst");
    return game->current_frame() == kFrameGun && game->gun->on_mouse_up && !game->reloading() &&
           game->gun->visible && !game->on_enter_frame && !(tst && tst->on_enter_frame);
  }
  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
};

// The frames of a line from its entry end.
std::vector<int> line_of(const GameClip& g, EntryPoint e) {
  std::vector<int> out;
  for (int k = 0; k < kBoardSize; ++k) {
    const auto [i, j] = line_cell(e, k);
    out.push_back(g.frame_at(i, j));
  }
  return out;
}

struct Tally {
  int shots = 0, refusals = 0;
  int by_kind[4] = {};  // plain or universal, strong, rainbow, destroyer
};

// Plays until `shots` shots have fired, each at a random line, checking each release against
// the rules; returns what happened.
void play(Game& g, uint32_t seed, int wanted, Tally& t) {
  std::mt19937 hand(seed);
  const auto order = check_order();
  int attempts = 0;
  while (t.shots < wanted) {
    ASSERT_LT(++attempts, 3000);
    // Wait for the turn to come back to the player.
    int waited = 0;
    while (!g.waiting()) {
      g.tick();
      ASSERT_LT(++waited, 3000) << "stuck on frame " << g.game->current_frame();
    }
    // At every wait the board is full, holds only board kinds and has no ready group.
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) {
        const int f = g.game->frame_at(i, j);
        ASSERT_TRUE((f >= 1 && f <= 9) || is_bomb_frame(f)) << i << "," << j << ": " << f;
      }
    }
    MatchBoard m;
    m.frame = g.game->board_view().frame;
    ASSERT_EQ(find_groups(m), 0);

    // Now and then the player dawdles, long enough for a web to come.
    if (hand() % 8 == 0) {
      g.tick(kWebChanceTicks + 5);
      if (!g.waiting()) continue;
    }
    // Now and then swap with the right button first.
    if (hand() % 5 == 0 && g.game->next_ball->visible) {
      const int loaded = g.game->gun_ball()->current_frame(), next = g.game->next_ball->current_frame();
      g.stage.set_var("RMouseUp", "true");
      g.tick();
      EXPECT_EQ(g.game->gun_ball()->current_frame(), next);
      EXPECT_EQ(g.game->next_ball->current_frame(), loaded);
    }

    const EntryPoint e = order[hand() % order.size()];
    const rt::Point p = GameOnStage::point_for(e);
    g.stage.push_input(rt::InputEvent::move(p.x, p.y));
    g.tick();
    int turning = 0;
    while (!g.game->gun->ready_to_shoot) {
      g.tick();
      ASSERT_LT(++turning, 40);
    }
    if (!g.waiting()) continue;  // a web or the check changed things meanwhile; look again

    const BoardView board = g.game->board_view();
    const int f = g.game->gun_ball()->current_frame();
    const bool locked = line_locked(board, e);
    bool should_fire = false;
    int kind = 0;
    if (f == kRainbow) {
      should_fire = true;
      kind = 2;
    } else if (f == kDestroyer) {
      should_fire = !locked;
      kind = 3;
    } else if (is_strong(f)) {
      should_fire = !locked;
      kind = 1;
    } else {
      ASSERT_TRUE(f >= 1 && f <= 9) << f;
      should_fire = !locked && push_count(board.frame, e, f) > 0;
    }
    const int heard_before = static_cast<int>(g.sounds.size());
    const std::vector<int> line_before = line_of(*g.game, e);

    g.stage.push_input(rt::InputEvent::down(p.x, p.y));
    const int hold = kind == 1 ? static_cast<int>(hand() % 25) : 0;
    if (hold > 0) g.tick(hold);
    g.stage.push_input(rt::InputEvent::up(p.x, p.y));
    g.tick();

    bool fired = false, refused = false;
    for (size_t k = static_cast<size_t>(heard_before); k < g.sounds.size(); ++k) {
      fired |= g.sounds[k].rfind("bugs_hit_", 0) == 0 || g.sounds[k] == "rainbow_fly";
      refused |= g.sounds[k] == "bad_move";
    }
    ASSERT_EQ(fired, should_fire) << "frame " << f << " at " << side_name(e.side) << " " << e.line << " locked "
                                  << locked;
    ASSERT_EQ(refused, !should_fire);
    if (!fired) {
      ++t.refusals;
      EXPECT_EQ(line_of(*g.game, e), line_before);
      continue;
    }
    ++t.shots;
    ++t.by_kind[kind];
    if (kind == 0) {
      // A one-cell push: the shot bug in front, the line one cell on, the far bug gone.
      g.tick(kPushTicks);
      std::vector<int> expected{f};
      expected.insert(expected.end(), line_before.begin(), line_before.end() - 1);
      EXPECT_EQ(line_of(*g.game, e), expected);
    }
  }
}

TEST(LongGame, FiftyShotsOfTheFirstSubLevelFollowTheRules) {
  Game g(Mode::Adventure, kFirstSubLevel, 2024);
  Tally t;
  play(g, 7, 50, t);
  EXPECT_GT(t.refusals, 0);
  EXPECT_GT(t.by_kind[0], 0);
  EXPECT_GT(t.by_kind[1], 0);  // strong bugs come from the table's row and from the rescue
  EXPECT_GT(g.game->score, 0);
}

TEST(LongGame, EveryKindOfShotInABusyEndlessGame) {
  Game g(Mode::Endless, kBusyEndless, 99);
  Tally t;
  play(g, 11, 50, t);
  for (int k = 0; k < 4; ++k) EXPECT_GT(t.by_kind[k], 0) << k;
  EXPECT_GT(g.count("lock"), 0);
}

}  // namespace
