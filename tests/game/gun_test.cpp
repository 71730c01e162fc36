// The gun on the stage, driven through mouse events: aiming and its outline, every kind of shot
// and its refusals, the strong bug's gauge, the rainbow's crossing, the reload, the swap and the
// pause.
#include <gtest/gtest.h>

#include <set>

#include "game/bug_kind.h"
#include "game_fixture.h"
#include "ui/key_pointer.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;
using orvik::game::fixture::layout;
using orvik::game::fixture::kPairs;
using orvik::game::fixture::kQuiet;
using orvik::game::fixture::kSevens;

namespace {

// A line as text, "." for an empty cell: row j left to right, or column i top to bottom.
std::string line_text(const GameOnStage& g, bool row, int n) {
  std::string out;
  for (int k = 0; k < kBoardSize; ++k) {
    const Ball* b = row ? g.game->bug_at(k, n) : g.game->bug_at(n, k);
    if (k) out += ' ';
    if (b) {
      out += std::to_string(b->current_frame());
    } else {
      out += '.';
    }
  }
  return out;
}
std::string row_of(const GameOnStage& g, int j) { return line_text(g, true, j); }
std::string column_of(const GameOnStage& g, int i) { return line_text(g, false, i); }

TEST(GunAim, StartsOnTheMouseAimAndTurnsTheShortWay) {
  // A game clip that starts with the mouse on the right of row 3 has its gun there at once.
  // (The endless game: the adventure's first board waits for the map's play button.)
  rt::Stage stage;
  stage.push_input(rt::InputEvent::move(790, kBoardY + 180));
  stage.tick();
  stage.set_var("skiptutorial", true);
  auto clip = make_endless_clip(stage);
  auto* game = static_cast<GameClip*>(clip.get());
  game->sound_sink = [](const std::string&) {};
  stage.root().add_child(clip, "game", 10);
  EXPECT_EQ(game->gun->current_frame(), aim_frame({Side::Right, 3}));
  EXPECT_EQ(game->gun->dir, "right");
  EXPECT_EQ(game->gun->yy, 3);
  EXPECT_FALSE(game->gun->on_enter_frame);  // it aims once the board is in and play starts
  ASSERT_TRUE(fixture::open_endless(stage, *game));
  EXPECT_TRUE(game->gun->on_enter_frame);

  // From top column 0 to left row 0 it goes backwards through frame 281, and is ready the tick
  // after it arrives.
  GameOnStage g(Mode::Endless, kQuiet);
  g.arm(3);
  g.move_to(GameOnStage::point_for({Side::Left, 0}));
  std::vector<int> frames;
  for (int t = 0; t < 6; ++t) {
    g.tick();
    frames.push_back(g.game->gun->current_frame());
    EXPECT_EQ(g.game->gun->ready_to_shoot, t == 5) << t;
  }
  EXPECT_EQ(frames, (std::vector<int>{273, 267, 264, 262, 261, 261}));
  EXPECT_EQ(g.game->gun->dir, "left");
  // The loaded bug stands 90 pixels left of row 0, facing it.
  EXPECT_EQ(g.game->gun_ball()->x, -90);
  EXPECT_EQ(g.game->gun_ball()->y, 0);
  EXPECT_EQ(g.game->gun_ball()->rotation, 90);
}

// The outline follows the mouse (not the gun) in the loaded bug's line colour, and stays as it
// was while the menu is shown.
TEST(GunAim, OutlineAroundTheLineUnderTheMouse) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.arm(5);
  auto outline = [&] {
    std::vector<double> xy;
    uint32_t colour = 0;
    for (const auto& c : g.game->balls_cont->graphics().commands()) {
      if (c.kind == rt::PenCommand::Kind::LineStyle) colour = c.rgb;
      if (c.kind == rt::PenCommand::Kind::MoveTo || c.kind == rt::PenCommand::Kind::LineTo) {
        xy.push_back(c.x);
        xy.push_back(c.y);
      }
    }
    return std::pair{colour, xy};
  };
  g.move_to(GameOnStage::point_for({Side::Right, 2}));
  g.tick();
  EXPECT_EQ(outline(), (std::pair<uint32_t, std::vector<double>>{
                           0x00FFFF, {-29, 89, 331, 89, 331, 149, -29, 149, -29, 89}}));
  g.press();  // a held button freezes the gun's target, not the outline
  g.move_to(GameOnStage::point_for({Side::Bottom, 4}));
  g.tick();
  EXPECT_EQ(outline().second, (std::vector<double>{211, -31, 271, -31, 271, 329, 211, 329, 211, -31}));
  g.game->child_ptr("menu")->visible = true;
  g.move_to(GameOnStage::point_for({Side::Left, 5}));
  g.tick();
  EXPECT_EQ(outline().second[0], 211);
}

struct ShotCase {
  const char* name;
  Mode mode;
  const char* board;
  int loaded;
  EntryPoint at;
  bool fires;
  const char* line_after;  // the aimed line, entry end first, once the push has landed
  int frame_after;         // the game clip's frame then
};

// Each kind of bug shot with one click; the line is read once the shot's five-tick push is over
// (rows left to right, columns top to bottom), after the fall's sweep has packed the columns.
const ShotCase kShots[] = {
    {"plain: no group anywhere is refused", Mode::Adventure, kQuiet, 8, {Side::Left, 0}, false, "1 2 3 4 5 6", kFrameGun},
    {"plain: the shifted bugs' group lets it fire", Mode::Adventure, kSevens, 8, {Side::Left, 0}, true, "8 1 7 3 4 5",
     kFrameFalls},
    {"universal: joins the pair beside it", Mode::Endless, kPairs, kUniversal, {Side::Left, 5}, true, "9 8 8 1 2 3",
     kFrameFalls},
    {"plain from the right pushes the row left", Mode::Endless, kSevens, 8, {Side::Right, 0}, false, "1 7 3 4 5 6",
     kFrameGun},
    {"destroyer fires at an open line without a match", Mode::Adventure, kQuiet, kDestroyer, {Side::Top, 2}, true,
     "33 3 5 1 3 5", kFrameResolve},
    {"destroyer is refused at a locked line", Mode::Adventure,
     "1 2 3 4 5 6 3 4 5 6 1 2 5 6 1 2 3 4 1 2 3 4 5 6 3 4 5 6 1 2 5 6 1c 2 3 4", kDestroyer, {Side::Top, 2}, false,
     "3 5 1 3 5 1", kFrameGun},
    {"strong from the top, a quick click: two cells, the top left empty", Mode::Endless, kQuiet, 13, {Side::Top, 2}, true,
     ". 3 3 5 1 3", kFrameFalls},
    {"strong from the bottom: two cells up, then the column falls back", Mode::Adventure, kQuiet, 14,
     {Side::Bottom, 1}, true, ". 6 2 4 6 4", kFrameFalls},
};

TEST(Shots, EachKindFiresOrIsRefusedByItsRule) {
  for (const auto& c : kShots) {
    SCOPED_TRACE(c.name);
    GameOnStage g(c.mode, c.board);
    g.arm(c.loaded, 2);
    g.aim(c.at);
    const std::string before = g.board();
    g.click();
    EXPECT_EQ(g.fired(), c.fires);
    EXPECT_EQ(g.count("bad_move"), c.fires ? 0 : 1);
    g.tick(kPushTicks);
    const std::string line = is_row(c.at.side) ? row_of(g, c.at.line) : column_of(g, c.at.line);
    if (c.fires) {
      EXPECT_EQ(line, c.line_after);
      EXPECT_FALSE(g.game->gun->on_mouse_up);  // the wait is over
    } else {
      EXPECT_EQ(g.board(), before);
      EXPECT_TRUE(g.game->gun->on_mouse_up);  // the player may try again
      EXPECT_EQ(g.game->gun_ball()->current_frame(), c.loaded);
      EXPECT_EQ(g.game->gun_ball()->anim().state(), BallState::NoNo);  // the head shake
    }
    EXPECT_EQ(g.on_frame(), c.frame_after);
  }
}

// The count lands on the bug that was in the entry cell; the bugs pushed off the far end tumble
// away out of the board array.
TEST(Shots, PushStoresTheCountAndDrivesTheFarBugsOff) {
  GameOnStage g(Mode::Endless, kPairs);
  g.arm(kUniversal);
  g.aim({Side::Left, 5});
  Ball* entry = g.game->bug_at(0, 5);
  Ball* far = g.game->bug_at(5, 5);
  g.click();
  EXPECT_EQ(entry->left_allowed, 6);  // the universal bug joins the 8s and the 7s
  EXPECT_EQ(far->anim().state(), BallState::Dissappear);
  EXPECT_GE(far->dx, 10);  // 20 to the right, give or take a random 10
  EXPECT_LE(far->dx, 30);
  g.tick(kPushTicks);
  EXPECT_EQ(g.game->bug_at(1, 5), entry);
  EXPECT_EQ(entry->x, 60);
  EXPECT_EQ(g.game->bug_at(0, 5)->x, 0);
  EXPECT_EQ(g.game->bug_at(0, 5)->rotation, 90);  // shot as the gun held it
  for (int i = 0; i < kBoardSize; ++i) EXPECT_NE(g.game->bug_at(i, 5), far);
}

// A strong bug's power follows how long the button is held on the aimed line: 2 for a quick
// click or up to 9 ticks, 3 from 10 ticks, and the gauge fires by itself after 21.
TEST(Shots, StrongPowerFollowsTheGauge) {
  struct Case {
    int held;  // ticks between press and release; -1: never released
    const char* row_after;
  } cases[] = {{0, ". 3 3 5 1 3"}, {9, ". 3 3 5 1 3"}, {10, ". . 3 3 5 1"}, {20, ". . 3 3 5 1"}, {-1, ". . 3 3 5 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    GameOnStage g(Mode::Adventure, kQuiet);
    g.arm(13);
    g.aim({Side::Top, 2});
    g.press();
    if (c.held == 0) {
      g.release();
      g.tick();
    } else if (c.held > 0) {
      g.tick(c.held);
      EXPECT_FALSE(g.fired());
      g.release();
      g.tick();
    } else {
      g.tick(20);
      EXPECT_FALSE(g.fired());
      g.tick();  // the 21st tick of the hold
    }
    ASSERT_TRUE(g.fired());
    EXPECT_EQ(g.count("power_pump"), 1);
    EXPECT_EQ(g.count("power_start"), 1);
    EXPECT_EQ(g.stopped, (std::vector<std::string>{"power_pump"}));
    EXPECT_FALSE(g.game->gun_ball()->gauge()->visible);  // hidden until the reload ends
    g.tick(kPushTicks);
    EXPECT_EQ(column_of(g, 2), c.row_after);
  }
}

// By keyboard: the arrows step the gun round the lines and a held Space is the held button, so a
// strong bug charges and fires as it does under the mouse.
TEST(Shots, KeysAimAndAHeldSpaceChargesTheStrongBug) {
  struct Case {
    int held;  // ticks between the key's press and release; -1: never released
    const char* row_after;
  } cases[] = {{0, ". 3 3 5 1 3"}, {12, ". . 3 3 5 1"}, {-1, ". . 3 3 5 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    GameOnStage g(Mode::Adventure, kQuiet);
    g.stage.root().create<ui::KeyPointer>("key_pointer", 100);
    g.arm(13);
    auto key = [&g](rt::Key k, bool down) {
      g.stage.push_input(down ? rt::InputEvent::key_down({k, U' '}) : rt::InputEvent::key_up({k, U' '}));
      g.tick();
    };
    // From the corner of the stage: the nearest line is the top row from the left; then round
    // the corner and along the top.
    for (rt::Key k : {rt::Key::Left, rt::Key::Up, rt::Key::Right, rt::Key::Right}) {
      key(k, true);
      key(k, false);
    }
    ASSERT_GE(g.tick_until([&] { return g.game->gun->ready_to_shoot; }, 40), 0);
    ASSERT_EQ(g.game->dframe, aim_frame({Side::Top, 2}));
    key(rt::Key::Space, true);
    if (c.held >= 0) {
      g.tick(c.held);
      key(rt::Key::Space, false);
    } else {
      g.tick(22);
    }
    ASSERT_GE(g.tick_until([&] { return g.fired(); }, 2), 0);
    g.tick(kPushTicks);
    EXPECT_EQ(column_of(g, 2), c.row_after);
  }
}

// A press while the gun still turns starts no gauge; the release, once on the line, fires with
// the gauge's power 2 however long it was held.
TEST(Shots, StrongPressedWhileTurningFiresWithPowerTwo) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.arm(13);
  g.aim({Side::Left, 0});
  g.move_to(GameOnStage::point_for({Side::Top, 2}));
  g.tick();
  ASSERT_FALSE(g.game->gun->ready_to_shoot);
  g.press();
  g.tick(15);
  EXPECT_EQ(g.count("power_pump"), 0);
  EXPECT_TRUE(g.game->gun->ready_to_shoot);
  g.release();
  g.tick(1 + kPushTicks);
  EXPECT_EQ(column_of(g, 2), ". 3 3 5 1 3");
}

// The target is frozen while the button is held: a release on another side shoots the line
// aimed at the press.
TEST(Shots, ReleaseShootsTheLineAimedAtThePress) {
  GameOnStage g(Mode::Adventure, kSevens);
  g.arm(8);
  g.aim({Side::Left, 0});
  g.press();
  g.tick();
  g.move_to(GameOnStage::point_for({Side::Bottom, 4}));
  g.tick(5);
  EXPECT_EQ(g.game->gun->current_frame(), aim_frame({Side::Left, 0}));
  g.release();
  g.tick(1 + kPushTicks);
  EXPECT_EQ(row_of(g, 0), "8 1 7 3 4 5");
}

// The endless game refuses a press on a locked line at once, whatever is loaded; the adventure
// only for a strong bug. The release then goes by the kind's own rule: only the rainbow, which
// needs no open line, fires.
TEST(Shots, PressOnALockedLine) {
  const std::string locked_row1 = layout(
      "1 2 3 4 5 6 "
      "3 4 5c 6 1 2 "
      "5 6 1 2 3 4 "
      "1 2 3 7 5 6 "
      "3 4 5 7 1 2 "
      "5 6 1 2 3 4");
  for (Mode mode : {Mode::Adventure, Mode::Endless}) {
    for (int loaded : {3, kUniversal, 13, kDestroyer, kRainbow}) {
      SCOPED_TRACE(std::string(mode == Mode::Adventure ? "adventure " : "endless ") + std::to_string(loaded));
      GameOnStage g(mode, locked_row1);
      g.arm(loaded);
      g.aim({Side::Left, 1});
      g.press();
      g.tick();
      const bool refused_at_press = mode == Mode::Endless || is_strong(loaded);
      EXPECT_EQ(g.count("bad_move"), refused_at_press ? 1 : 0);
      EXPECT_EQ(g.count("power_pump"), 0);
      g.release();
      g.tick();
      EXPECT_EQ(g.fired(), loaded == kRainbow);
      EXPECT_EQ(g.count("bad_move"), (refused_at_press ? 1 : 0) + (loaded == kRainbow ? 0 : 1));
    }
  }
}

// The rainbow crosses a locked line in 12 ticks, giving every bug of it a new colour of its
// kind: plain and universal bugs become plain bugs, bombs stay bombs, webs stay; then the pass.
TEST(Shots, RainbowRecoloursALockedLine) {
  GameOnStage g(Mode::Adventure,
                "1 2 3 4 5 6 "
                "3 4 5 6 1 2 "
                "9 26 1c 2 23c 4 "
                "1 2 3 4 5 6 "
                "3 4 5 6 1 2 "
                "5 6 1 2 3 4");
  g.arm(kRainbow, 4);
  g.aim({Side::Right, 2});
  std::vector<std::string> rows_before;
  for (int j = 0; j < kBoardSize; ++j) rows_before.push_back(row_of(g, j));
  g.click();
  EXPECT_EQ(g.count("rainbow_fly"), 1);
  EXPECT_TRUE(g.game->gun->on_mouse_down);  // only the release handler goes
  EXPECT_FALSE(g.game->gun->on_mouse_up);
  EXPECT_EQ(g.game->balls_count, 36);       // the rainbow is not counted as a new bug
  rt::ClipRef rainbow = g.game->balls_cont->child_at(36);
  ASSERT_TRUE(rainbow);
  g.tick(kRainbowShootTicks - 1);
  EXPECT_EQ(g.on_frame(), kFrameGun);
  for (int j = 0; j < kBoardSize; ++j) {
    if (j != 2) {
      EXPECT_EQ(row_of(g, j), rows_before[static_cast<size_t>(j)]);
    }
  }
  for (int i = 0; i < kBoardSize; ++i) {
    const Ball* b = g.game->bug_at(i, 2);
    ASSERT_NE(b, nullptr);
    const int f = b->current_frame();
    EXPECT_TRUE(i == 1 || i == 4 ? is_bomb_frame(f) : is_plain(f)) << i << ": " << f;
    EXPECT_EQ(b->cage()->caged(), i == 2 || i == 4) << i;
  }
  EXPECT_TRUE(rainbow);
  g.tick();  // the crossing ends: the rainbow goes and the pass begins
  EXPECT_FALSE(rainbow);
  EXPECT_TRUE(g.on_frame() == kFrameResolve || g.game->gun->on_mouse_up);
}

// The mouse on the strip of buttons at the bottom is ignored.
TEST(Shots, BottomStripIsIgnored) {
  GameOnStage g(Mode::Adventure, kSevens);
  g.arm(8);
  g.aim({Side::Left, 0});
  g.stage.push_input(rt::InputEvent::down(215, 585));
  g.stage.push_input(rt::InputEvent::up(215, 585));
  g.tick();
  EXPECT_FALSE(g.fired());
  EXPECT_EQ(g.count("bad_move"), 0);
}

// After a shot the next bug flies into the gun in 16 ticks; until it is there the gun does not
// fire again, and the swap waits for a new next bug.
TEST(Reload, NextBugFliesIntoTheGun) {
  GameOnStage g(Mode::Endless, kSevens);
  g.arm(8, 15);
  g.stage.run_script([&] { g.game->next_ball->visible = true; });
  g.aim({Side::Left, 0});
  g.click();
  EXPECT_TRUE(g.game->fly_ball->visible);
  EXPECT_FALSE(g.game->gun->visible);
  EXPECT_FALSE(g.game->next_ball->visible);
  EXPECT_EQ(g.game->fly_ball->current_frame(), 15);
  g.stage.set_var("RMouseUp", true);  // a swap with the next bug gone does nothing
  g.tick(kFlyTicks - 1);
  EXPECT_EQ(g.stage.var("RMouseUp"), rt::Value(false));
  EXPECT_TRUE(g.game->fly_ball->visible);
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 8);
  g.tick();
  EXPECT_FALSE(g.game->fly_ball->visible);
  EXPECT_TRUE(g.game->gun->visible);
  Ball* loaded = g.game->gun_ball();
  EXPECT_EQ(loaded->current_frame(), 15);
  EXPECT_TRUE(loaded->gauge()->visible);
  EXPECT_EQ(loaded->power, 2);
  EXPECT_EQ(g.game->fly_ball->x, g.game->gun->x + loaded->x);
  EXPECT_EQ(g.game->fly_ball->y, g.game->gun->y + loaded->y);
  EXPECT_EQ(g.game->next_ball->current_frame(), 15);
}

TEST(Reload, NoSecondShotWhileTheGunReloads) {
  GameOnStage g(Mode::Endless, kSevens);
  g.arm(kRainbow, 8);
  g.aim({Side::Top, 3});
  g.click();
  ASSERT_EQ(g.count("rainbow_fly"), 1);
  // As if the board came straight back to a new wait while the reload still runs.
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
  ASSERT_TRUE(g.game->gun->on_mouse_up);
  g.click();
  EXPECT_EQ(g.count("rainbow_fly"), 1);
  EXPECT_EQ(g.count("bad_move"), 0);
}

// A rainbow that blows nothing brings the board back to a wait before the reload has landed:
// the new next bug is shown, but a swap then would hand the shot rainbow back as the next bug.
TEST(Swap, RefusedWhileTheGunReloads) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.arm(kRainbow, 8);
  g.aim({Side::Top, 3});
  g.click();
  ASSERT_EQ(g.count("rainbow_fly"), 1);
  ASSERT_GE(g.tick_until([&] { return g.on_frame() == kFrameGun && g.game->next_ball->visible; }, kFlyTicks), 0);
  ASSERT_TRUE(g.game->reloading());
  const int drawn = g.game->next_ball->current_frame();
  g.stage.set_var("RMouseUp", true);
  g.tick();
  EXPECT_EQ(g.game->next_ball->current_frame(), drawn);
  ASSERT_GE(g.tick_until([&] { return !g.game->reloading(); }, kFlyTicks), 0);
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 8);
  EXPECT_EQ(g.game->next_ball->current_frame(), drawn);
  // Once the gun holds its new bug the swap works again.
  g.stage.set_var("RMouseUp", true);
  g.tick();
  EXPECT_EQ(g.game->gun_ball()->current_frame(), drawn);
  EXPECT_EQ(g.game->next_ball->current_frame(), 8);
}

TEST(Swap, ExchangesTheLoadedAndTheNextBug) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.arm(3, 14);
  // Hidden next bug: nothing happens.
  g.stage.set_var("RMouseUp", true);
  g.tick();
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 3);
  EXPECT_EQ(g.stage.var("RMouseUp"), rt::Value(false));
  // Shown, also while paused: the right button's flag swaps, a strong bug arrives with a fresh
  // gauge.
  g.stage.run_script([&] {
    g.game->next_ball->visible = true;
    g.game->pausegame();
  });
  g.stage.set_var("RMouseUp", "true");
  g.tick();
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 14);
  EXPECT_EQ(g.game->next_ball->current_frame(), 3);
  EXPECT_TRUE(g.game->gun_ball()->gauge()->visible);
  EXPECT_EQ(g.game->gun_ball()->gauge()->current_frame(), 1);
  EXPECT_EQ(g.game->gun_ball()->power, 2);
  EXPECT_EQ(g.game->gun_ball()->anim().state(), BallState::NewBall);
  // The control swaps back on a click.
  g.stage.run_script([&] { g.game->swap_balls->on_release(); });
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 3);
  EXPECT_EQ(g.game->next_ball->current_frame(), 14);
}

TEST(Pause, TakesTheGunsHandlersAndGivesThemBack) {
  GameOnStage g(Mode::Adventure, kSevens);
  g.arm(8);
  g.aim({Side::Left, 0});
  g.stage.run_script([&] { g.game->pausegame(); });
  EXPECT_TRUE(g.game->gamepaused);
  EXPECT_FALSE(g.game->gun->on_enter_frame || g.game->gun->on_mouse_down || g.game->gun->on_mouse_up);
  g.move_to(GameOnStage::point_for({Side::Top, 4}));
  g.click();
  EXPECT_FALSE(g.fired());
  EXPECT_EQ(g.game->gun->current_frame(), aim_frame({Side::Left, 0}));  // no aiming either
  g.stage.run_script([&] { g.game->pausegame(); });  // a second pause changes nothing
  g.stage.run_script([&] { g.game->resumegame(); });
  EXPECT_TRUE(g.game->gun->on_enter_frame && g.game->gun->on_mouse_down && g.game->gun->on_mouse_up);
  g.stage.run_script([&] { g.game->resumegame(); });  // nor does a resume without a pause
  EXPECT_TRUE(g.game->gun->on_mouse_up);
  g.aim({Side::Left, 0});
  g.click();
  EXPECT_TRUE(g.fired());

  // A wait that begins while paused starts when the game resumes.
  GameOnStage h(Mode::Endless, kQuiet);
  h.stage.run_script([&] {
    h.game->gun->on_mouse_down = h.game->gun->on_mouse_up = nullptr;
    h.game->pausegame();
    h.game->goto_and_stop(kFrameCheck);
  });
  EXPECT_EQ(h.on_frame(), kFrameGun);
  EXPECT_FALSE(h.game->gun->on_mouse_up);
  h.stage.run_script([&] { h.game->resumegame(); });
  EXPECT_TRUE(h.game->gun->on_mouse_up);
}

}  // namespace
