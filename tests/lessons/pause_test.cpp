// The pause panel, the titled opening, the skip button and the show-tutorials box.
#include <gtest/gtest.h>

#include "lesson_fixture.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

namespace {

// Gives null when the lesson is of another type, and most callers here dereference the result
// unchecked, so pass only linkages of scripted lessons.
ScriptedLesson* scripted(Lesson* l) { return dynamic_cast<ScriptedLesson*>(l); }

rt::Rect outline_of(const ScriptedLesson& l) { return l.bc->outline().graphics().bounds(); }

// Compares the edges exactly, with no tolerance, so the slightest rounding difference counts as a
// move.
bool same(const rt::Rect& a, const rt::Rect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

TEST(LessonPause, FlagsPauseTheLessonAndOnlyTheResumeButtonClearsThemWhilePaused) {
  LessonStage s;
  ScriptedLesson* t1 = scripted(s.show("tutor1"));
  s.aim(*t1, {Side::Left, 2});
  EXPECT_TRUE(same(outline_of(*t1), outline_rect({Side::Left, 2}, 3)));

  // Flags are raised as the string "true" but reset to the boolean false, so the value's type
  // shows whether the lesson has consumed one.
  s.stage.set_variable("deactivated", "true");
  s.tick();
  EXPECT_TRUE(t1->gamepaused);
  EXPECT_TRUE(t1->pause_panel->visible);
  EXPECT_EQ(t1->pause_panel->label().text(), "пауза");
  EXPECT_EQ(s.count("show_menu"), 1);
  EXPECT_EQ(s.stage.var("deactivated"), rt::Value(false));
  // The player's gun and outline stand still; the demonstration halts where it is.
  EXPECT_FALSE(t1->gun->on_enter_frame);
  EXPECT_FALSE(t1->gun->on_mouse_up);
  EXPECT_FALSE(t1->bc->outline().on_enter_frame);
  // The live handlers are empty while these fields are set: the pause keeps the handlers aside for
  // the resume to put back.
  EXPECT_TRUE(t1->goef && t1->gomu && t1->bcoef);
  EXPECT_FALSE(t1->gomd) << "a scripted lesson's gun has no press handler";
  const int pointer_at = t1->pointer->current_frame();
  const rt::Point tip = t1->pointer->tip();
  s.move_to(LessonStage::player_point(*t1, {Side::Top, 0}));
  // The pointer needs about 60 ticks from its start to set the demonstration board playing, so in
  // 70 a demonstration still running would give itself away.
  s.tick(70);
  EXPECT_EQ(t1->pointer->current_frame(), pointer_at);
  EXPECT_EQ(t1->pointer->tip().x, tip.x);
  EXPECT_FALSE(t1->bc2->playing());
  EXPECT_TRUE(same(outline_of(*t1), outline_rect({Side::Left, 2}, 3)));

  // Escape and a focus loss while paused: the flags stay up, nothing opens twice.
  s.stage.set_variable("escape_downed", "true");
  s.stage.set_variable("deactivated", "true");
  s.tick(3);
  EXPECT_EQ(s.stage.var("escape_downed"), rt::Value("true"));
  EXPECT_EQ(s.stage.var("deactivated"), rt::Value("true"));
  EXPECT_EQ(s.count("show_menu"), 1);

  s.press_button(t1->pause_panel->button());
  // Both flags must be down after the resume, since one left at "true" would pause the lesson
  // again on the next tick.
  EXPECT_EQ(s.stage.var("escape_downed"), rt::Value(false));
  EXPECT_EQ(s.stage.var("deactivated"), rt::Value(false));
  EXPECT_FALSE(t1->pause_panel->visible);
  EXPECT_FALSE(t1->gamepaused);
  // The demonstration starts its cycle again from the beginning, on a fresh board.
  EXPECT_LE(t1->pointer->current_frame(), 2);
  EXPECT_EQ(board_frames(*t1->bc2), board_colours("2 3 1 / 4 5 6 / 7 8 1"));
  EXPECT_TRUE(t1->gun2->visible);
  // From frame 1 or 2, 62 ticks carry the pointer past frame 60, where it starts the board.
  s.tick(62);
  EXPECT_TRUE(t1->bc2->playing());
  // The outline and the gun follow the pointer again, and the move is taken.
  s.move_to(LessonStage::player_point(*t1, {Side::Bottom, 1}));
  s.tick();
  EXPECT_TRUE(same(outline_of(*t1), outline_rect({Side::Bottom, 1}, 3)));
  s.aim(*t1, {Side::Right, 1});
  s.click();
  EXPECT_EQ(t1->accepted(), 1);
}

TEST(LessonPause, EscapeAloneAndEitherFlagIsResetOnlyWhenItFired) {
  LessonStage s;
  ScriptedLesson* t3 = scripted(s.show("tutor3"));
  s.stage.set_variable("escape_downed", "true");
  s.tick();
  EXPECT_TRUE(t3->gamepaused);
  EXPECT_EQ(s.stage.var("escape_downed"), rt::Value(false));
  // Nothing has ever written this variable, so it still reads as an empty value; a blanket reset
  // would have left false here.
  EXPECT_EQ(s.stage.var("deactivated"), rt::Value()) << "the flag that did not fire is not touched";
}

TEST(LessonPause, ATitledLessonWaitsForItsResumeButton) {
  LessonStage s;
  ScriptedLesson* u = scripted(s.show("universal_tutor"));
  ASSERT_NE(u, nullptr);
  // The panel is up as soon as the lesson is shown, while the paused state is checked only after
  // the first tick.
  EXPECT_TRUE(u->pause_panel->visible);
  EXPECT_EQ(u->pause_panel->label().text(), "Универсальный жук");
  ASSERT_NE(u->ball, nullptr);
  EXPECT_EQ(u->ball->current_frame(), 9);
  s.tick();
  EXPECT_TRUE(u->gamepaused);
  s.tick(80);
  EXPECT_EQ(u->pointer->current_frame(), 1) << "the demonstration waits";
  // Unlike a pause raised by a flag, the titled opening does not trigger show_menu.
  EXPECT_EQ(s.count("show_menu"), 0);
  s.move_to(LessonStage::player_point(*u, {Side::Left, 1}));
  s.tick(20);
  s.click();
  EXPECT_EQ(u->accepted(), 0) << "paused, the gun takes no release";

  s.press_button(u->pause_panel->button());
  EXPECT_FALSE(u->gamepaused);
  EXPECT_FALSE(u->pause_panel->visible);
  s.tick(60);
  EXPECT_TRUE(u->bc2->playing());
  s.aim(*u, {Side::Left, 1});
  s.click();
  EXPECT_EQ(u->accepted(), 1);
  ASSERT_TRUE(s.tick_until([&] { return u->current_frame() == u->closing_frame(); }));
  EXPECT_EQ(u->closing_panel->label().text(), "урок выполнен");
  s.press_button(u->closing_panel->button());
  s.tick();
  EXPECT_EQ(s.host->completed, 1) << "a lesson outside the course hands control back";
  EXPECT_TRUE(s.lessons().empty());
}

TEST(LessonSkip, EveryLessonOfTheCourseEndsItAtOnce) {
  for (const char* linkage : {"tutor1", "tutor2", "tutor3", "tutor4", "power_tutor"}) {
    SCOPED_TRACE(linkage);
    // A fresh stage for each lesson starts the counts at zero, which the exact checks for 1 below
    // depend on.
    LessonStage s;
    Lesson* l = s.show(linkage);
    ASSERT_NE(l, nullptr);
    s.tick(5);
    ASSERT_NE(l->skip, nullptr);
    s.press_button(*l->skip);
    EXPECT_EQ(s.host->completed, 1);
    EXPECT_EQ(s.count("button_click"), 1);
    // The long wait would reveal a following lesson opening late or completion being reported a
    // second time.
    s.tick(200);
    EXPECT_TRUE(s.lessons().empty()) << "the course does not come back";
    EXPECT_EQ(s.host->completed, 1);
  }
}

TEST(LessonBox, UncheckingTurnsLaterLessonsOffWithoutStoppingThisOne) {
  LessonStage s;
  ScriptedLesson* t1 = scripted(s.show("tutor1"));
  s.tick();
  s.press_button(*t1->box->child_ptr("btn"));
  EXPECT_FALSE(t1->box->checked());
  // The setting is the inverse of the box: unchecked stores true, checked stores false.
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(true));
  EXPECT_EQ(s.count("button_click"), 1);
  EXPECT_EQ(t1->accepted(), 0) << "its click is no move";
  s.press_button(*t1->box->child_ptr("btn"));
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(false));
  // The third press leaves the box unchecked and the setting true, so the end of the test can tell
  // a fresh box from one that copies the setting.
  s.press_button(*t1->box->child_ptr("btn"));
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(true));
  EXPECT_EQ(t1->current_frame(), 1);
  EXPECT_FALSE(t1->removed());
  // The next lesson's box starts checked again, whatever the setting now says.
  s.aim(*t1, {Side::Right, 1});
  s.click();
  ASSERT_TRUE(s.tick_until([&] { return t1->current_frame() == t1->closing_frame(); }));
  s.press_button(t1->closing_panel->button());
  s.tick();
  // The closing button and one tick bring in tutor2, which is looked up at 2 rather than 0.
  Lesson* t2 = s.lesson_at(2);
  ASSERT_NE(t2, nullptr);
  EXPECT_TRUE(t2->box->checked());
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(true));
}
