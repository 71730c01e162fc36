// The scripted lessons: which releases the player's board accepts, what the boards then play,
// the demonstration's cycle, and the end of each lesson.
#include <gtest/gtest.h>

#include "game/bug_kind.h"
#include "lesson_fixture.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

namespace {

ScriptedLesson* scripted(Lesson* l) { return dynamic_cast<ScriptedLesson*>(l); }

// Ticks while watching the scripted pointer: how many times it started its cycle again.
int cycles_during(LessonStage& s, const Lesson& lesson, int ticks) {
  int restarts = 0, last = lesson.pointer->current_frame();
  for (int k = 0; k < ticks; ++k) {
    s.tick();
    const int now = lesson.pointer->current_frame();
    if (now < last) ++restarts;
    last = now;
  }
  return restarts;
}

}  // namespace

TEST(ScriptedLesson, OpensWithBothBoardsAtTheirStartAndTheDemonstrationRunning) {
  LessonStage s;
  ScriptedLesson* t1 = scripted(s.show("tutor1"));
  ASSERT_NE(t1, nullptr);
  const std::vector<int> start = board_colours("2 3 1 / 4 5 6 / 7 8 1");
  EXPECT_EQ(board_frames(*t1->bc2), start);
  EXPECT_EQ(board_frames(*t1->bc), start);
  EXPECT_EQ(t1->bc->x, 400);
  EXPECT_EQ(t1->gun->ball()->current_frame(), 1);
  EXPECT_EQ(t1->gun2->ball()->current_frame(), 1);
  EXPECT_FALSE(t1->pause_panel->visible);
  ASSERT_NE(t1->box, nullptr);
  EXPECT_TRUE(t1->box->checked()) << "checked whatever skiptutorial holds";

  // On tick 60 the pointer starts the move on the demonstration board, on tick 61 the
  // demonstration gun goes; the board's animation ends with the group gone, and the cycle starts
  // again from a fresh board. (The lesson stands on its tick 1 as it is attached.)
  EXPECT_EQ(t1->pointer->current_frame(), 1);
  s.tick(58);
  EXPECT_FALSE(t1->bc2->playing());
  s.tick();
  EXPECT_EQ(t1->pointer->current_frame(), 60);
  EXPECT_TRUE(t1->bc2->playing());
  EXPECT_TRUE(t1->gun2->visible);
  s.tick();
  EXPECT_FALSE(t1->gun2->visible);
  EXPECT_EQ(s.count_prefix("bugs_hit_"), 1);
  ASSERT_TRUE(s.tick_until([&] { return t1->bc2->frame_at({2, 0}) == 0; }));
  EXPECT_EQ(board_frames(*t1->bc2), (std::vector<int>{2, 3, 0, 5, 6, 0, 7, 8, 0}));
  EXPECT_EQ(s.count("pop"), 1);
  EXPECT_EQ(s.count_prefix("chainblow_"), 3);
  ASSERT_TRUE(s.tick_until([&] { return t1->pointer->current_frame() == 1; }));
  EXPECT_EQ(board_frames(*t1->bc2), start);
  EXPECT_TRUE(t1->gun2->visible);
  EXPECT_EQ(board_frames(*t1->bc), start) << "the player's board never moved";
}

// Every release that is not the lesson's move does nothing, and the demonstration goes on.
TEST(ScriptedLesson, AnyOtherReleaseIsIgnoredWhileTheDemonstrationCycles) {
  LessonStage s;
  ScriptedLesson* t1 = scripted(s.show("tutor1"));
  const EntryPoint move{Side::Right, 1};
  struct Case {
    const char* what;
    EntryPoint at;
    bool settle;  // wait for the gun to stand on its aim frame
  };
  const Case cases[] = {{"wrong side", {Side::Left, 1}, true},
                        {"wrong line", {Side::Right, 0}, true},
                        {"wrong column from the bottom", {Side::Bottom, 1}, true},
                        {"the gun still on its way", move, false}};
  const std::vector<int> start = board_frames(*t1->bc);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.settle) {
      s.aim(*t1, k.at);
    } else {
      s.aim(*t1, {Side::Bottom, 0});  // far from the move's place
      s.move_to(LessonStage::player_point(*t1, move));
      s.tick();
      ASSERT_EQ(t1->gun->at, move);
      ASSERT_FALSE(t1->gun->ready_to_shoot);
    }
    s.click();
    EXPECT_EQ(t1->accepted(), 0);
    EXPECT_TRUE(t1->gun->visible);
    EXPECT_FALSE(t1->bc->playing());
    EXPECT_GE(cycles_during(s, *t1, 120), 1) << "the demonstration stopped";
    EXPECT_EQ(board_frames(*t1->bc), start);
    EXPECT_EQ(t1->current_frame(), 1);
  }
  // A press alone does nothing either: the gun keeps aiming while the button is held.
  s.aim(*t1, {Side::Top, 0});
  s.press();
  s.move_to(LessonStage::player_point(*t1, move));
  ASSERT_TRUE(s.tick_until([&] { return t1->gun->ready_to_shoot && t1->gun->at == move; }, 60));
  EXPECT_EQ(t1->accepted(), 0);
  s.release();
  s.tick();
  EXPECT_EQ(t1->accepted(), 1);
  EXPECT_FALSE(t1->gun->visible);
}

TEST(ScriptedLesson, TheMoveIsPlayedOnceThenTheClosingPanelLeadsToTheNextLesson) {
  LessonStage s;
  ScriptedLesson* t1 = scripted(s.show("tutor1"));
  s.aim(*t1, {Side::Right, 1});
  s.click();
  ASSERT_EQ(t1->accepted(), 1);
  s.click();  // again, while the board plays it
  EXPECT_EQ(t1->accepted(), 1);
  ASSERT_TRUE(s.tick_until([&] { return t1->current_frame() == t1->closing_frame(); }));
  EXPECT_EQ(board_frames(*t1->bc), (std::vector<int>{2, 3, 0, 5, 6, 0, 7, 8, 0}));
  EXPECT_TRUE(t1->gamepaused);
  EXPECT_TRUE(t1->closing_panel->visible);
  EXPECT_FALSE(t1->pause_panel->visible);
  EXPECT_EQ(t1->closing_panel->label().text(), "УРОК ВЫПОЛНЕН");
  EXPECT_FALSE(t1->gun->on_mouse_up) << "the lesson halts";
  const int clicks = s.count("button_click");
  s.press_button(t1->closing_panel->button());
  EXPECT_EQ(s.count("button_click"), clicks + 1);
  s.tick();
  EXPECT_EQ(s.lesson_at(0), nullptr);
  Lesson* t2 = s.lesson_at(2);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->name(), "tutor2");
  EXPECT_EQ(t2->x, 140);
  EXPECT_EQ(t2->y, 140);
  EXPECT_EQ(s.host->completed, 0);
}

// The first move, then the bomb: the second move is refused before the first and while the
// player's board still plays it, and the first is not taken twice.
TEST(ScriptedLesson, Tutor4TakesItsTwoMovesInOrder) {
  LessonStage s;
  ScriptedLesson* t4 = scripted(s.show("tutor4"));
  const EntryPoint first{Side::Right, 2}, second{Side::Bottom, 2};
  EXPECT_EQ(t4->gun->ball()->current_frame(), 7);

  s.aim(*t4, second);
  s.click();
  EXPECT_EQ(t4->accepted(), 0) << "the second move before the first";

  s.aim(*t4, first);
  s.click();
  ASSERT_EQ(t4->accepted(), 1);
  EXPECT_FALSE(t4->gun->visible);
  for (const EntryPoint& e : {first, second}) {
    s.click();
    s.move_to(LessonStage::player_point(*t4, e));
    s.tick(12);
    s.click();
    EXPECT_EQ(t4->accepted(), 1) << "while the first move plays";
  }
  ASSERT_TRUE(s.tick_until([&] { return t4->gun->visible; }));
  // Four in column 2: the top three went, the bottom one is the colour-1 bomb, and 6, 2, 1 came in.
  EXPECT_EQ(t4->bc->frame_at({2, 0}), 6);
  EXPECT_EQ(t4->bc->frame_at({2, 1}), 2);
  EXPECT_EQ(t4->bc->frame_at({2, 2}), 1);
  EXPECT_EQ(t4->bc->frame_at({2, 3}), 21);
  EXPECT_EQ(t4->bc->frame_at({3, 2}), 7);
  EXPECT_EQ(t4->gun->ball()->current_frame(), 1);

  s.aim(*t4, first);
  s.click();
  EXPECT_EQ(t4->accepted(), 1) << "the first move again";
  const int bombs = s.count_prefix("bomb_");
  s.aim(*t4, second);
  s.click();
  ASSERT_EQ(t4->accepted(), 2);
  ASSERT_TRUE(s.tick_until([&] { return t4->current_frame() == t4->closing_frame(); }));
  EXPECT_EQ(s.count_prefix("bomb_"), bombs + 1);
  // The bomb's blast took the other bugs of its eight neighbours; the column's top bug stays.
  const std::vector<int> after = board_frames(*t4->bc);
  EXPECT_EQ(after, (std::vector<int>{2, 3, 2, 4,  //
                                     7, 0, 0, 0,  //
                                     6, 0, 0, 0,  //
                                     4, 0, 0, 0}));
}

TEST(ScriptedLesson, EachLessonPlaysItsBoardAsTheTableSays) {
  struct Case {
    const char* linkage;
    std::vector<int> after;  // the player's board once its last move has played
    int chainblows_per_pop;   // every blow pops once; all but the universal lesson's also crackle
  };
  const Case cases[] = {
      {"tutor2", {3, 0, 0, 3, 0, 4, 6, 7, 8}, 3},
      {"tutor3", {2, 3, 4, 5, 2, 4, 0, 7, 7, 2, 0, 8, 2, 3, 0, 5}, 3},
      {"universal_tutor", {0, 2, 3, 4, 0, 3, 6, 7, 0, 4, 5, 6, 6, 8, 1, 2}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linkage);
    LessonStage s;
    ScriptedLesson* l = scripted(s.show(k.linkage));
    ASSERT_NE(l, nullptr);
    if (!l->info().title.empty()) {
      s.tick();
      s.press_button(l->pause_panel->button());
    }
    const Move& m = scripted_lesson(k.linkage)->moves.front();
    s.aim(*l, m.at);
    s.click();
    ASSERT_EQ(l->accepted(), 1);
    ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == l->closing_frame(); }));
    EXPECT_EQ(board_frames(*l->bc), k.after);
    EXPECT_GE(s.count("pop"), 1);
    EXPECT_EQ(s.count_prefix("chainblow_"), k.chainblows_per_pop * s.count("pop"));
  }
}
