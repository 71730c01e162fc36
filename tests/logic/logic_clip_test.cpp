// The logic clip on a stage: set-up, shots with the mouse, undo, the queue, the level's end, the
// menu, the lesson, and the ways back to the main menu.
#include <gtest/gtest.h>

#include "game/ball.h"
#include "logic_fixture.h"

using namespace orvik;
using namespace orvik::logic;
using namespace orvik::logic::testing;

namespace {

// Plays the logic game through a fixture that moves the pointer, presses named buttons, sends keys
// and sets stage variables, then advances ticks so that the clip can react. Results are read from
// the puzzle model, the clips on the stage, the counted cues and the recorded commands. The model
// and the shown bugs are separate state, so several tests compare the two after a change. A level
// runs from set-up to the gun state, through shots and slides, to the closing panel, whose OK
// leads to the next level or to the end of the game.
bool has_command(const LogicOnStage& s, const std::string& name) {
  const auto names = s.command_names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The queue area, the undo button and the menu button, in stage coordinates.
constexpr rt::Point kQueueSpot{102, 250}, kUndoSpot{103, 538}, kMenuSpot{725, 590};

}  // namespace

TEST(LogicSetUp, EntersTheStoredLevelWithAFreshBoardAndNoScore) {
  const std::pair<rt::Value, int> entries[] = {{rt::Value("4"), 4}, {rt::Value(""), 1}, {rt::Value(7), 7}};
  // The stored level may arrive as text or as a number: "4" and 7 both open the level they name.
  for (const auto& [last_lev, level] : entries) {
    SCOPED_TRACE(level);
    LogicOnStage s(last_lev);
    s.tick(3);
    LogicClip& g = *s.game;
    EXPECT_EQ(g.level, level);
    EXPECT_EQ(g.level_, level);
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(s.waiting_for_a_shot()) << "a fresh board is never solved";
    EXPECT_FALSE(g.level_complete);
    EXPECT_EQ(s.count("level_start"), 1);
    EXPECT_EQ(s.musics, std::vector<std::string>{level_music(level)});
    EXPECT_EQ(g.fon->current_frame(), fon_frame(level));
    EXPECT_EQ(g.balls_count, 100);
    const int n = pattern_cells(level);
    // The board starts with background bugs alone, and the queue holds one pattern bug for each
    // pattern cell, just enough to fill the pattern.
    EXPECT_EQ(std::ssize(g.puzzle.nextbugs), n);
    EXPECT_EQ(g.puzzle.bugs2, n);
    const int background = level_info(level).col1, pattern = level_info(level).col2;
    EXPECT_EQ(s.board_frames(), std::vector<int>(100, background));
    // Six clips show the head of the queue; the model's queue can be longer.
    EXPECT_EQ(s.queue_frames(), std::vector<int>(6, pattern));
    EXPECT_EQ(g.bug1->current_frame(), background);
    EXPECT_EQ(g.bug2->current_frame(), pattern);
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) {
        // Names count by column first: cell (3, 7) is rect37 and stands at (120, 280).
        const rt::Clip* tile = g.rect_cont->child_ptr("rect" + std::to_string(10 * x + y));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->current_frame(), matrix(level, x, y) ? pattern : background);
        EXPECT_EQ(tile->x, 40 * x);
        EXPECT_EQ(tile->y, 40 * y);
        // Its colour is marked again over the bug, in the cell's corners.
        const rt::Clip* mark = g.tile_marks->child_ptr("mark" + std::to_string(10 * x + y));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->art_frame, tile->current_frame());
        EXPECT_EQ(mark->x, tile->x);
        EXPECT_EQ(mark->y, tile->y);
      }
    }
    // The marks must lie above the bugs, or a bug would cover the colour of its own cell.
    EXPECT_GT(g.tile_marks->depth(), g.balls_cont->depth());
    EXPECT_EQ(g.tile_marks->children().size(), 100u);
  }
}

TEST(LogicShot, SlidesTheLineAndKnocksTheFarBugIntoTheQueue) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  // The reference is taken before the shot, because the slot balls[9][3] holds a different bug
  // afterwards. It turns false once the clip is gone, which the last check waits for.
  const rt::ClipRef far = g.balls[9][3];
  // Read before the shot, while this bug is still the one loaded in the gun.
  const int loaded_turn = static_cast<int>(g.gun->ball->rotation);
  s.shoot({Side::Left, 3});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(g.puzzle.moves, 1);
  // The shown colours must match the model once the slide is over.
  EXPECT_EQ(s.board_frames(), s.model_frames());
  EXPECT_EQ(g.balls[0][3].frame(), 1) << "the pattern bug took the entry cell";
  EXPECT_EQ(static_cast<int>(g.balls[0][3]->rotation), loaded_turn) << "a shot bug keeps its turn from the gun";
  // After the slide the bugs of the row stand exactly on their cells again, with no remainder of
  // the movement left in x or y.
  for (int x = 0; x < kBoardSize; ++x) {
    EXPECT_EQ(g.balls[x][3]->x, 40 * x);
    EXPECT_EQ(g.balls[x][3]->y, 120);
  }
  // Level 1 queues 16 pattern bugs. One is shot and one background bug joins the tail, so the
  // queue keeps its length with 1 background and 15 pattern bugs.
  EXPECT_EQ(g.puzzle.bugs1, 1);
  EXPECT_EQ(g.puzzle.bugs2, 15);
  EXPECT_EQ(g.puzzle.nextbugs.back(), 0);
  // The count rises from 100 to 101 for the shot, although the board still has a hundred cells.
  EXPECT_EQ(g.balls_count, 101);
  // There are three hit cues and the test does not care which one plays, so it checks that their
  // sum is one.
  EXPECT_EQ(s.count("bugs_hit_1") + s.count("bugs_hit_2") + s.count("bugs_hit_3"), 1);
  // The knocked-off bug drops out of sight and is gone.
  EXPECT_TRUE(s.tick_until([&] { return !far; }, 100));
}

TEST(LogicShot, GoesToTheLineAimedAtThePress) {
  LogicOnStage s;
  const rt::Point p = LogicOnStage::aim_point({Side::Left, 2});
  s.tick(2);
  // The gun has to stand on the line before the press, since a shot from an unsettled gun is lost.
  ASSERT_TRUE(s.settle_at(p));
  s.down(p.x, p.y);
  s.tick();
  const rt::Point q = LogicOnStage::aim_point({Side::Top, 7});
  // The pointer leaves for another side while the button is down, and the ticks that follow would
  // let a gun that still tracked it travel there.
  s.move(q.x, q.y);
  s.tick(10);
  EXPECT_TRUE(s.game->gun->ready_to_shoot) << "the aim stays put while the button is held";
  s.up(q.x, q.y);
  s.tick();
  // The history tells which line was really shot: row 2 from the left, where the button went down,
  // and not column 7 from the top, where it came up.
  ASSERT_EQ(s.game->puzzle.undo_dir.size(), 1u);
  EXPECT_EQ(s.game->puzzle.undo_dir[0], Side::Left);
  EXPECT_EQ(s.game->puzzle.undo_y[0], 2);
}

TEST(LogicShot, ReleasesLeftOfTheBoardOrOnTheBottomStripNeverShoot) {
  struct Case {
    rt::Point at;
    bool shoots;
  };
  // Each pair straddles one limit by a pixel: a shot needs x above 220 and y below 580, in stage
  // coordinates.
  const Case cases[] = {{{220, 300}, false}, {{221, 300}, true}, {{600, 580}, false}, {{600, 579}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    // Each case gets its own stage, because a shot changes the board and leaves the gun unarmed.
    LogicOnStage s;
    s.tick(2);
    ASSERT_TRUE(s.settle_at(c.at));
    s.down(c.at.x, c.at.y);
    s.up(c.at.x, c.at.y);
    s.tick();
    EXPECT_EQ(s.game->puzzle.moves, c.shoots ? 1 : 0);
    // A refused release leaves the gun armed for the next click, while an accepted one disarms it
    // as the slide begins.
    EXPECT_EQ(s.game->armed(), !c.shoots);
  }
}

TEST(LogicShot, AReleaseBeforeTheGunHasSettledIsLost) {
  LogicOnStage s;
  const rt::Point p = LogicOnStage::aim_point({Side::Right, 8});
  // No tick runs between this move and the release, so the gun has had no step toward the new
  // line.
  s.move(p.x, p.y);
  s.down(p.x, p.y);
  s.up(p.x, p.y);
  s.tick();
  EXPECT_EQ(s.game->puzzle.moves, 0);
  EXPECT_TRUE(s.game->armed());
}

TEST(LogicUndo, RestoresColoursAndQueueButNotTheMoveAndMovesNoBug) {
  LogicOnStage s(rt::Value(2));
  LogicClip& g = *s.game;
  s.shoot({Side::Top, 3});
  s.shoot({Side::Left, 0});  // the queue's tail now holds background bugs
  // Space turns the first six entries, so the undo has to bring back a queue that was rotated
  // between shots and not merely filled by them.
  s.key(rt::Key::Space);
  ASSERT_FALSE(HasFatalFailure());
  // This is the state just before the third shot, which the undo must restore.
  const auto board = s.board_frames();
  const auto queue = g.puzzle.nextbugs;
  const auto shown = s.queue_frames();
  s.shoot({Side::Bottom, 9});
  ASSERT_FALSE(HasFatalFailure());
  // Places and turns are noted after the shot and before the undo: the undo recolours the bugs
  // where they stand and does not slide them back.
  std::vector<rt::Point> places;
  std::vector<double> turns;
  // The two reads cover the bottom row and column 9, the column that the shot from below has just
  // pushed.
  for (int x = 0; x < kBoardSize; ++x) {
    places.push_back({g.balls[x][9]->x, g.balls[x][9]->y});
    turns.push_back(g.balls[9][x]->rotation);
  }
  s.click(kUndoSpot.x, kUndoSpot.y);
  EXPECT_EQ(s.board_frames(), board);
  EXPECT_EQ(g.puzzle.nextbugs, queue);
  EXPECT_EQ(s.queue_frames(), shown);
  // The move counter stays at 3, so an undone shot still costs its point, while the history
  // shrinks from three entries to two.
  EXPECT_EQ(g.puzzle.moves, 3);
  EXPECT_EQ(g.puzzle.undo_dir.size(), 2u);
  for (int x = 0; x < kBoardSize; ++x) {
    EXPECT_EQ(g.balls[x][9]->x, places[x].x);
    EXPECT_EQ(g.balls[x][9]->y, places[x].y);
    EXPECT_EQ(g.balls[9][x]->rotation, turns[x]);
  }
  EXPECT_EQ(s.count("button_click"), 1);
  EXPECT_TRUE(s.waiting_for_a_shot()) << "no check follows an undo";
}

TEST(LogicUndo, IgnoredWhileTheShotSlidesOrTheGameIsPaused) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  const rt::Point p = LogicOnStage::aim_point({Side::Right, 5});
  s.tick(2);
  ASSERT_TRUE(s.settle_at(p));
  s.down(p.x, p.y);
  s.up(p.x, p.y);
  s.tick();
  // The shot is already in the history while it slides, so an undo accepted now would empty
  // undo_dir; the size of 1 below shows that the click did nothing.
  ASSERT_TRUE(g.sliding());
  s.click(kUndoSpot.x, kUndoSpot.y);
  EXPECT_EQ(g.puzzle.undo_dir.size(), 1u);
  ASSERT_TRUE(s.tick_until([&] { return s.waiting_for_a_shot(); }));
  s.stage.set_var("escape_downed", "true");
  s.tick();
  ASSERT_TRUE(s.menu()->visible);
  EXPECT_FALSE(g.undo_pressed);
  // The handler is called directly, past the open menu, so the check proves that it refuses by
  // itself while the game is paused.
  g.stage_ref().run_script([&] { g._undo_pressed(); });
  EXPECT_EQ(g.puzzle.undo_dir.size(), 1u);
}

TEST(LogicQueue, ClickOnTheQueueRotatesItWithoutShooting) {
  LogicOnStage s(rt::Value(3));
  LogicClip& g = *s.game;
  s.tick(3);
  // A queue whose head tells its entries apart.
  g.puzzle.nextbugs[0] = 0;
  // A fresh queue is all ones, and turning it would change nothing visible; zeros at places 0 and
  // 4 make the turn show.
  g.puzzle.nextbugs[4] = 0;
  const auto before = g.puzzle.nextbugs;
  s.click(kQueueSpot.x, kQueueSpot.y);
  EXPECT_EQ(g.puzzle.moves, 0) << "a click on the queue is no shot";
  std::vector<int> expected = before;
  // The first of the six goes to sixth place and the rest of the queue stays put: 0 1 1 1 0 1
  // becomes 1 1 1 0 1 0.
  std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 6);
  EXPECT_EQ(g.puzzle.nextbugs, expected);
  // The six queue clips must follow the model's new order.
  EXPECT_EQ(s.queue_frames(), s.queue_head_frames());
  EXPECT_EQ(s.count("button_click"), 0) << "the queue area makes no click";
}

TEST(LogicQueue, SpaceRotatesUnderTheMenuButNotBeforeTheLevelExists) {
  LogicOnStage s(rt::Value(1), /*tutorials=*/true);
  LogicClip& g = *s.game;
  // The lesson is still up and the queue is empty, so the key must leave it alone instead of
  // turning six entries that do not exist.
  s.key(rt::Key::Space);
  EXPECT_TRUE(g.puzzle.nextbugs.empty());
  s.press_button("logic_tutor.skip_btn");
  s.tick(2);
  // A single background bug at place 2 serves as a marker; two presses bring it through place 1 to
  // place 0.
  g.puzzle.nextbugs[2] = 0;
  s.stage.set_var("escape_downed", "true");
  s.tick();
  ASSERT_TRUE(s.menu()->visible);
  s.key(rt::Key::Space);
  s.key(rt::Key::Space);
  EXPECT_EQ(g.puzzle.nextbugs[0], 0);
  EXPECT_EQ(s.queue_frames(), s.queue_head_frames());
}

TEST(LogicLevelEnd, SolvedLevelShowsThePanelWhichTakesEveryClickButItsOK) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  const int moves = s.solve_level();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.tick_until([&] { return g.current_frame() == kFrameLevelDone; }));
  // A level is worth 1000 times its number less the moves made: here 1000 - moves, and in the test
  // of the ninth level 9000 - moves.
  EXPECT_EQ(g.cur_lev_score, 1000 - moves);
  EXPECT_EQ(g.score, 1000 - moves);
  EXPECT_EQ(s.count("level_complete"), 1);
  EXPECT_FALSE(g.puzzle.can_undo()) << "the history is dropped once the level is solved";
  EXPECT_TRUE(g.paused());
  rt::Clip* panel = g.child_ptr("end_mc");
  ASSERT_NE(panel, nullptr);
  // The panel has to lie above the menu and its button in order to take their clicks.
  EXPECT_GT(panel->depth(), s.menu()->depth());
  EXPECT_GT(panel->depth(), g.child_ptr("menu_btn")->depth());
  const auto texts = [&](const char* name) { return dynamic_cast<rt::TextField*>(panel->child_ptr(name))->text(); };
  EXPECT_EQ(texts("level_label"), "Очки на текущем уровне:");
  EXPECT_EQ(texts("level_score"), std::to_string(1000 - moves));
  EXPECT_EQ(texts("total_label"), "всего Очков:");

  g.puzzle.nextbugs[0] = 1;  // a marker, so that a turn of the (all-background) queue shows
  const auto queue = g.puzzle.nextbugs;
  // These four clicks would otherwise open the menu, undo, turn the queue and shoot; under the
  // panel none of them reaches the game.
  s.click(kMenuSpot.x, kMenuSpot.y);
  s.click(kUndoSpot.x, kUndoSpot.y);
  s.click(kQueueSpot.x, kQueueSpot.y);
  s.click(380, 440);  // on the board
  s.tick(3);
  EXPECT_FALSE(s.menu()->visible);
  EXPECT_EQ(g.puzzle.nextbugs, queue);
  EXPECT_EQ(g.current_frame(), kFrameLevelDone);
  EXPECT_EQ(s.count("button_click"), 0);
  s.key(rt::Key::Space);
  EXPECT_NE(g.puzzle.nextbugs, queue) << "Space turns the queue under the panel too";
  // Escape opens the menu under the panel; closing it leaves the solved level still.
  s.stage.set_var("escape_downed", "true");
  s.tick();
  s.stage.set_var("escape_downed", "true");
  s.tick();
  EXPECT_FALSE(s.menu()->visible);
  // Closing the menu normally starts the gun again, but here the solved level keeps the game
  // paused, and the gun's frame handler must stay unset.
  EXPECT_TRUE(g.paused());
  EXPECT_FALSE(g.gun->on_enter_frame);

  s.press_button("end_mc.ok_btn");
  s.tick(3);
  EXPECT_EQ(g.level, 2);
  EXPECT_EQ(g.level_, 2);
  // The total carries over into level 2, while the move counter starts again from zero.
  EXPECT_EQ(g.score, 1000 - moves);
  EXPECT_EQ(g.puzzle.moves, 0);
  EXPECT_EQ(s.board_frames(), std::vector<int>(100, level_info(2).col1));
  EXPECT_EQ(g.child_ptr("end_mc"), nullptr);
  EXPECT_EQ(g.child_ptr(kLogicTutorSymbol), nullptr);
  EXPECT_TRUE(s.waiting_for_a_shot()) << "the new level's gun is armed by its gun state";
  EXPECT_EQ(s.musics.back(), "Music_3.mo3");
}

TEST(LogicLevelEnd, RestartSetsTheLevelUpAfreshAndKeepsTheTotal) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  // Level 1 is solved first so that there is a total to keep; with a score of zero a restart that
  // wiped it would go unnoticed.
  s.solve_level();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.tick_until([&] { return g.current_frame() == kFrameLevelDone; }));
  s.press_button("end_mc.ok_btn");
  s.tick(3);
  const int total = g.score;
  ASSERT_GT(total, 0);
  s.shoot({Side::Left, 2});
  s.shoot({Side::Bottom, 5});
  ASSERT_FALSE(HasFatalFailure());
  s.click(kMenuSpot.x, kMenuSpot.y);
  ASSERT_TRUE(s.menu()->visible);
  // zpressed is set while the menu opened by its button is up, and the restart has to clear it
  // along with the menu.
  EXPECT_TRUE(g.zpressed);
  s.press_button("menu.page.restart_btn");
  s.tick(3);
  EXPECT_EQ(g.level, 2);
  EXPECT_EQ(g.score, total);
  EXPECT_EQ(g.puzzle.moves, 0);
  EXPECT_FALSE(g.puzzle.can_undo());
  // The two shots had put background bugs in the queue; a restart refills it with pattern bugs
  // alone.
  EXPECT_EQ(g.puzzle.nextbugs, std::vector<int>(pattern_cells(2), 1));
  EXPECT_EQ(s.board_frames(), std::vector<int>(100, level_info(2).col1));
  EXPECT_FALSE(s.menu()->visible);
  EXPECT_FALSE(g.zpressed);
  EXPECT_TRUE(s.waiting_for_a_shot());
  s.shoot({Side::Right, 1});  // and the fresh gun shoots
}

TEST(LogicLevelEnd, LastLevelSendsTheScoreButNoLevelAndOpensTheHighScores) {
  LogicOnStage s(rt::Value("9"));
  LogicClip& g = *s.game;
  const int moves = s.solve_level();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(s.tick_until([&] { return g.current_frame() == kFrameLevelDone; }));
  // Earlier commands are dropped so that the exact list below holds just what this OK sends.
  s.commands.clear();
  s.press_button("end_mc.ok_btn");
  s.tick();
  EXPECT_EQ(g.current_frame(), kFrameGameDone);
  // The last state takes the menu, its button and the panel off the clip, leaving the final
  // message to be answered.
  EXPECT_EQ(g.child_ptr("menu"), nullptr);
  EXPECT_EQ(g.child_ptr("menu_btn"), nullptr);
  EXPECT_EQ(g.child_ptr("end_mc"), nullptr);
  ASSERT_NE(g.child_ptr("game_complete"), nullptr);
  const int total = 9000 - moves;
  EXPECT_EQ(s.commands, (std::vector<std::pair<std::string, std::string>>{{"saveScore", std::to_string(total)}}));
  // These variables carry the result to the main menu, and they are already set before the final
  // OK moves the root there.
  EXPECT_EQ(s.stage.var("showscore"), rt::Value(true));
  EXPECT_EQ(s.stage.var("sv_score"), rt::Value(total));
  EXPECT_EQ(s.stage.var("sv_type"), rt::Value("logic"));
  EXPECT_EQ(s.stage.var("sv_player"), rt::Value("Анна"));
  s.press_button("game_complete.ok_btn");
  EXPECT_EQ(s.stage.root().current_frame(), kRootMain);
  // The list was not cleared after the first OK, so this covers both buttons.
  EXPECT_FALSE(has_command(s, "setLevel"));
}

TEST(LogicMenu, EscapePausesAndStepsBackPageByPage) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  s.stage.set_var("escape_downed", "true");
  s.tick();
  LogicMenu* m = s.menu();
  ASSERT_TRUE(m->visible);
  EXPECT_EQ(s.count("show_menu"), 1);
  EXPECT_FALSE(g.armed());
  EXPECT_FALSE(g.gun->on_enter_frame) << "no aiming while paused";
  EXPECT_FALSE(g.bc->on_enter_frame);
  // The request is used up when it is read; left set, it would act again on the next tick and
  // close the menu just opened.
  EXPECT_EQ(s.stage.var("escape_downed"), rt::Value(false));
  const rt::Point p = LogicOnStage::aim_point({Side::Left, 4});
  s.click(p.x, p.y);
  // The click lies on a valid aiming point, so it is the pause that stops the shot.
  EXPECT_EQ(g.puzzle.moves, 0);

  s.press_button("menu.page.options_btn");
  EXPECT_EQ(m->current_frame(), kPageOptions);
  s.stage.set_var("escape_downed", "true");
  s.tick();
  // From a subpage Escape goes back one page and keeps the menu open; from the main page it closes
  // the menu.
  EXPECT_EQ(m->current_frame(), kPageMain);
  EXPECT_TRUE(m->visible);
  s.stage.set_var("deactivated", "true");  // a focus loss never closes it
  s.tick();
  EXPECT_TRUE(m->visible);
  s.stage.set_var("escape_downed", "true");
  s.tick();
  EXPECT_FALSE(m->visible);
  EXPECT_TRUE(g.armed());
  EXPECT_TRUE(g.gun->on_enter_frame);
  // A complete shot proves that the gun aims, settles and fires again after the pause.
  s.shoot({Side::Left, 4});
}

TEST(LogicMenu, FocusLossOpensItAndResumeGivesTheGunBack) {
  LogicOnStage s;
  s.stage.set_var("deactivated", "true");
  s.tick();
  ASSERT_TRUE(s.menu()->visible);
  // The focus flag is used up in the same way as the Escape flag.
  EXPECT_EQ(s.stage.var("deactivated"), rt::Value(false));
  s.press_button("menu.page.resume_btn");
  EXPECT_FALSE(s.menu()->visible);
  EXPECT_TRUE(s.game->armed());
  EXPECT_EQ(s.count("button_click"), 1);
}

TEST(LogicMenu, ASlideUnderwayWhenPausedEndsAndTheResumeArmsTheGun) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  const rt::Point p = LogicOnStage::aim_point({Side::Top, 6});
  s.tick(2);
  ASSERT_TRUE(s.settle_at(p));
  s.down(p.x, p.y);
  s.up(p.x, p.y);
  s.tick();
  ASSERT_TRUE(g.sliding());
  s.stage.set_var("escape_downed", "true");
  // The slide runs on under the menu, unlike the aiming, and twelve ticks are enough for it to
  // end.
  s.tick(12);
  EXPECT_FALSE(g.sliding());
  EXPECT_EQ(g.current_frame(), kFrameGun);
  EXPECT_EQ(s.board_frames(), s.model_frames());
  // The clip is back in its gun state, yet the gun stays unarmed until the menu closes, or a click
  // could shoot during the pause.
  EXPECT_FALSE(g.armed());
  s.press_button("menu.page.resume_btn");
  EXPECT_TRUE(g.armed());
}

TEST(LogicMenu, ExitSendsScoreLevelAndGameScoreThenLeavesForTheHighScores) {
  LogicOnStage s(rt::Value(5));
  s.shoot({Side::Right, 2});
  ASSERT_FALSE(HasFatalFailure());
  s.click(kMenuSpot.x, kMenuSpot.y);
  s.commands.clear();
  s.press_button("menu.page.exit_btn");
  // Points come when a level is solved, so leaving level 5 after one shot sends a score of 0. Here
  // the level is sent too, unlike at the end of the whole game.
  EXPECT_EQ(s.commands, (std::vector<std::pair<std::string, std::string>>{
                            {"saveScore", "0"}, {"setLevel", "5"}, {"setGameScore", "0"}}));
  EXPECT_EQ(s.stage.var("showscore"), rt::Value(true));
  EXPECT_EQ(s.stage.var("sv_score"), rt::Value(0));
  EXPECT_EQ(s.stage.var("sv_type"), rt::Value("logic"));
  EXPECT_EQ(s.stage.var("sv_player"), rt::Value("Анна"));
  EXPECT_EQ(s.stage.root().current_frame(), kRootMain);
}

TEST(LogicMenu, OptionsPageSetsVolumesTutorialsAndFullScreen) {
  LogicOnStage s;
  s.click(kMenuSpot.x, kMenuSpot.y);
  s.press_button("menu.page.options_btn");
  rt::Clip* knob = s.find("menu.page.music_slider");
  ASSERT_NE(knob, nullptr);
  // The grab point is given inside the knob and turned into stage coordinates, because the pointer
  // works in those.
  const rt::Point grab = knob->local_to_global({7, 13});
  // The knob's track starts at 179 and is 135 long, so half volume puts it at 246.5.
  EXPECT_DOUBLE_EQ(knob->x, 179 + 135 * 0.5);
  s.commands.clear();
  s.move(grab.x, grab.y);
  s.down(grab.x, grab.y);
  s.tick();
  s.move(grab.x + 300, grab.y);
  // A drag of 300 pixels runs far past the end of the track, so the volume stops at 100, which
  // goes out as 64 in SetVolume.
  s.up(grab.x + 300, grab.y);
  s.tick();
  EXPECT_EQ(s.commands, (std::vector<std::pair<std::string, std::string>>{
                            {"setMusicVolume", "100"}, {"SelectFile", "Music.mo3"}, {"SetVolume", "64"}}));
  EXPECT_EQ(s.stage.var("musicvol"), rt::Value(100));

  s.commands.clear();
  s.press_button("menu.page.show_tutor_checkbox.btn");
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(false)) << "the box was unchecked (tutorials off); checking turns them on";
  // Full screen starts switched on: the first press turns it off and the second turns it on again,
  // which gives the order of commands below.
  s.press_button("menu.page.full_screen_checkbox.btn");
  s.press_button("menu.page.full_screen_checkbox.btn");
  EXPECT_EQ(s.command_names(), (std::vector<std::string>{"undoFullScreen", "doFullScreen"}));
  EXPECT_EQ(s.stage.var("fullsceen"), rt::Value(true));
  s.press_button("menu.page.ok_btn");
  EXPECT_EQ(s.menu()->current_frame(), kPageMain);
}

TEST(LogicTutorial, ShownOnceOnEntryAndAgainOnTheNextEntry) {
  LogicOnStage s(rt::Value(1), /*tutorials=*/true);
  LogicClip& g = *s.game;
  rt::Clip* lesson = g.child_ptr(kLogicTutorSymbol);
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->depth(), 0);
  EXPECT_EQ(lesson->x, -190);
  EXPECT_EQ(lesson->y, 10);
  EXPECT_EQ(g.children().back(), lesson) << "the lesson lies above everything the clip shows";
  s.tick(5);
  // The clip waits in its set-up state while the lesson is up, however many ticks pass.
  EXPECT_EQ(g.current_frame(), kFrameSetUp);
  EXPECT_TRUE(g.balls_cont->children().empty()) << "the board stays empty until the lesson ends";
  // Despite its name, this is true while the lesson shown on entry is still running and false once
  // it has ended.
  EXPECT_TRUE(g.tutor_complete);

  s.press_button("logic_tutor.skip_btn");
  s.tick(2);
  EXPECT_EQ(g.child_ptr(kLogicTutorSymbol), nullptr);
  EXPECT_FALSE(g.tutor_complete);
  EXPECT_TRUE(s.waiting_for_a_shot());
  EXPECT_EQ(s.count("level_start"), 1);

  s.click(kMenuSpot.x, kMenuSpot.y);
  s.press_button("menu.page.restart_btn");
  s.tick(2);
  EXPECT_EQ(g.child_ptr(kLogicTutorSymbol), nullptr) << "no lesson after a restart";
  EXPECT_TRUE(s.waiting_for_a_shot());

  s.enter();  // back in the mode from the main menu
  ASSERT_NE(s.game->child_ptr(kLogicTutorSymbol), nullptr);
  // Escape skips the stand-in lesson and does not carry over into the game's menu.
  s.stage.set_var("escape_downed", "true");
  // Were the Escape flag left set after the lesson, the game would read it next and open its menu.
  s.tick(3);
  EXPECT_EQ(s.game->child_ptr(kLogicTutorSymbol), nullptr);
  EXPECT_TRUE(s.waiting_for_a_shot());
  EXPECT_FALSE(s.menu()->visible);
}

TEST(LogicTutorial, ARegisteredLessonIsAttachedAndCallsBack) {
  LogicOnStage s(rt::Value(1), /*tutorials=*/true);
  s.stage.register_symbol(kLogicTutorSymbol, [] {
    auto lesson = std::make_shared<rt::Clip>();
    // The handler is stored in the lesson itself, so it captures a raw pointer; a shared one would
    // keep the lesson alive for good.
    lesson->on_key_down = [raw = lesson.get()](const rt::KeyEvent& k) {
      if (k.key == rt::Key::Return) game::finish_lesson(*raw);
    };
    return lesson;
  });
  // The mode is entered again because the first entry came before the symbol was registered.
  s.enter();
  rt::Clip* lesson = s.game->child_ptr(kLogicTutorSymbol);
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(dynamic_cast<TutorStandIn*>(lesson), nullptr);
  s.key(rt::Key::Return);
  s.tick(2);
  EXPECT_TRUE(s.waiting_for_a_shot());
}

TEST(LogicTutorial, HelpPageShowsTheLessonAndLeavesTheGameAsItWas) {
  LogicOnStage s;
  LogicClip& g = *s.game;
  s.click(kMenuSpot.x, kMenuSpot.y);
  s.press_button("menu.page.help_btn");
  ASSERT_EQ(s.menu()->current_frame(), kPageHelp);
  const auto* help = dynamic_cast<rt::TextField*>(s.find("menu.page.help_text"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text(),
            "Расположите жуков в соответствии с цветом подложки. Жуков можно сдвигать, но не сбивать.");
  const int clicks = s.count("button_click");
  s.press_button("menu.page.tutor_btn");
  EXPECT_EQ(s.count("button_click"), clicks) << "the lesson button makes no click";
  ASSERT_NE(g.child_ptr(kLogicTutorSymbol), nullptr);
  // The flag stays false for a lesson opened from the help page, in contrast to the one shown on
  // entry.
  EXPECT_FALSE(g.tutor_complete);
  s.press_button("logic_tutor.skip_btn");
  s.tick(2);
  EXPECT_TRUE(s.menu()->visible);
  EXPECT_EQ(s.menu()->current_frame(), kPageHelp);
  // Level 1's queue is still its 16 pattern bugs, and the menu is back on the help page with the
  // game paused.
  EXPECT_EQ(g.puzzle.nextbugs, std::vector<int>(16, 1));
  EXPECT_TRUE(g.paused());
}

TEST(LogicTutorial, NotAfterARestartEvenWhenSwitchedOnDuringPlay) {
  LogicOnStage s;  // entered with tutorials off
  s.click(kMenuSpot.x, kMenuSpot.y);
  s.press_button("menu.page.options_btn");
  s.press_button("menu.page.show_tutor_checkbox.btn");
  // Tutorials are now on, so the missing lesson below comes from the restart and not from the
  // setting.
  ASSERT_EQ(s.stage.var("skiptutorial"), rt::Value(false));
  s.press_button("menu.page.ok_btn");
  s.press_button("menu.page.restart_btn");
  s.tick(2);
  EXPECT_EQ(s.game->child_ptr(kLogicTutorSymbol), nullptr);
  EXPECT_TRUE(s.waiting_for_a_shot());
}
