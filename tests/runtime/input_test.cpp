// Input routing: mouse handlers, buttons under overlapping clips, drag, keys and text fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/stage.h"
#include "runtime/text_field.h"

using namespace orvik::rt;

namespace {

// Feeds queued input events to a real Stage and compares the exact order of handler calls with an
// expected list. Clips made by button() append their name and the event to the shared log, and
// click() delivers a whole click in one tick. The stage remembers where the pointer is and which
// button it is over, so clearing the log between steps does not reset the hover state: a later
// click can begin with an "out", or lack an "over". Each test gets its own stage and log.
struct Fixture : ::testing::Test {
  Stage stage;
  std::vector<std::string> log;

  // Without a parent the button goes on the stage's root. The area is in the clip's own
  // coordinates, so moving or turning the clip or its parent moves the area too.
  Clip* button(const std::string& name, int depth, Rect area, Clip* parent = nullptr) {
    Clip* b = (parent ? *parent : stage.root()).create<Clip>(name, depth);
    b->hit_area = area;
    b->on_press = [this, name] { log.push_back(name + " press"); };
    b->on_release = [this, name] { log.push_back(name + " release"); };
    b->on_release_outside = [this, name] { log.push_back(name + " outside"); };
    b->on_roll_over = [this, name] { log.push_back(name + " over"); };
    b->on_roll_out = [this, name] { log.push_back(name + " out"); };
    return b;
  }
  // The move comes first so that the roll over is logged before the press.
  void click(double x, double y) {
    stage.push_input(InputEvent::move(x, y));
    stage.push_input(InputEvent::down(x, y));
    stage.push_input(InputEvent::up(x, y));
    stage.tick();
  }
};

}  // namespace

TEST_F(Fixture, MouseHandlersReachEveryClipWhereverThePointerIs) {
  Clip* a = stage.root().create<Clip>("a", 1);
  Clip* b = stage.root().create<Clip>("b", 2);
  a->on_mouse_down = [&] { log.push_back("a down"); };
  b->on_mouse_down = [&] { log.push_back("b down"); };
  b->on_mouse_up = [&] { log.push_back("b up"); };
  // Neither clip has a hit area here, and both still hear the mouse. There is no "a up" because
  // that handler was never set.
  click(700, 500);
  EXPECT_EQ(log, (std::vector<std::string>{"a down", "b down", "b up"}));
}

TEST_F(Fixture, TheTopmostButtonUnderThePointerGetsIt) {
  button("low", 1, {0, 0, 100, 100});
  Clip* high = button("high", 2, {50, 50, 150, 150});
  click(75, 75);  // both cover it: the higher depth wins
  EXPECT_EQ(log, (std::vector<std::string>{"high over", "high press", "high release"}));
  log.clear();
  // The pointer was left over "high", whose area starts at 50, so it rolls out before "low" rolls
  // over.
  click(20, 20);  // only the low one
  EXPECT_EQ(log, (std::vector<std::string>{"high out", "low over", "low press", "low release"}));
  log.clear();
  high->visible = false;  // hidden buttons take nothing
  // No "low over" this time: the pointer was already on "low" at (20, 20) and stays within its
  // 0..100 area.
  click(75, 75);
  EXPECT_EQ(log, (std::vector<std::string>{"low press", "low release"}));
}

TEST_F(Fixture, AFullStageBackdropBlocksWhatLiesBelow) {
  button("ok_btn", 1, {10, 10, 60, 40});
  Clip* backdrop = stage.root().create<Clip>("black", 5);
  backdrop->hit_area = Rect{0, 0, 800, 600};
  // An empty handler is enough to take the press, so nothing reaches the button below.
  backdrop->on_press = [] {};
  click(20, 20);
  EXPECT_TRUE(log.empty());
  backdrop->remove();
  click(20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"ok_btn over", "ok_btn press", "ok_btn release"}));
}

TEST_F(Fixture, ReleaseAwayFromThePressedButtonIsAReleaseOutside) {
  button("btn", 1, {0, 0, 50, 50});
  button("other", 2, {100, 0, 150, 50});
  stage.push_input(InputEvent::move(10, 10));
  stage.push_input(InputEvent::down(10, 10));
  stage.push_input(InputEvent::move(120, 10));
  // The button goes up over "other", which gets no release because the press began on "btn". It
  // did get its roll over while the mouse was held.
  stage.push_input(InputEvent::up(120, 10));
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"btn over", "btn press", "btn out", "other over", "btn outside"}));
}

TEST_F(Fixture, ButtonHitAreaFollowsTheClipTransformAndDisabling) {
  Clip* holder = stage.root().create<Clip>("holder", 1);
  holder->x = 400;
  holder->y = 300;
  holder->rotation = 90;
  Clip* b = button("turned", 1, {0, 0, 40, 10}, holder);  // after turning: x 390..400, y 300..340
  // A quarter turn takes local (x, y) to (400 - y, 300 + x), so this point is local (30, 5),
  // inside the 40 by 10 area.
  click(395, 330);
  EXPECT_EQ(log, (std::vector<std::string>{"turned over", "turned press", "turned release"}));
  log.clear();
  // This point would hit if the rotation were ignored (x 400..440, y 300..310), but it is outside
  // the turned area.
  click(430, 305);
  EXPECT_EQ(log, (std::vector<std::string>{"turned out"}));
  log.clear();
  // A disabled button loses its roll over as well as its press, so the log stays empty with the
  // pointer back on it.
  b->button_enabled = false;
  click(395, 330);
  EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, ButtonWithStateLabelsShowsThemByItself) {
  Clip* b = button("btn", 1, {0, 0, 50, 50});
  b->set_total_frames(4);
  b->add_label("_up", 1);
  b->add_label("_over", 2);
  b->add_label("_down", 3);
  stage.push_input(InputEvent::move(10, 10));
  stage.tick();
  EXPECT_EQ(b->current_frame(), 2);
  stage.push_input(InputEvent::down(10, 10));
  stage.tick();
  EXPECT_EQ(b->current_frame(), 3);
  // Letting go over the button returns it to "_over", not "_up", because the pointer is still
  // there.
  stage.push_input(InputEvent::up(10, 10));
  stage.tick();
  EXPECT_EQ(b->current_frame(), 2);
  stage.push_input(InputEvent::move(300, 300));
  stage.tick();
  EXPECT_EQ(b->current_frame(), 1);
}

TEST_F(Fixture, RollOverFollowsAButtonThatMovesUnderAStillPointer) {
  Clip* b = button("btn", 1, {0, 0, 50, 50});
  b->x = 500;
  stage.push_input(InputEvent::move(20, 20));
  stage.tick();
  EXPECT_TRUE(log.empty());
  b->x = 0;
  // No event is queued for this tick: hovering is tested again against the last pointer position,
  // (20, 20).
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"btn over"}));
}

TEST_F(Fixture, DragKeepsTheGrabOffsetAndStaysInsideItsLimits) {
  Clip* track = stage.root().create<Clip>("track", 1);
  track->x = 100;
  Clip* knob = track->create<Clip>("knob", 1);
  knob->x = 50;
  knob->y = 20;
  stage.push_input(InputEvent::move(155, 22));  // 5 right of the knob's origin
  stage.tick();
  // The limits are in the track's coordinates, and equal top and bottom values pin y to 20.
  knob->start_drag(false, Rect{0, 20, 200, 20});
  // Each row is pointer x, pointer y, expected knob x. Pointer 175 is 75 inside the track, less
  // the grab offset of 5 gives 70; 400 gives 295, held to 200; -50 gives -155, held to 0.
  const double cases[][3] = {{175, 90, 70}, {400, 30, 200}, {-50, 30, 0}, {205, 10, 100}};
  for (const auto& c : cases) {
    stage.push_input(InputEvent::move(c[0], c[1]));
    stage.tick();
    EXPECT_DOUBLE_EQ(knob->x, c[2]) << c[0];
    EXPECT_DOUBLE_EQ(knob->y, 20);
  }
  knob->stop_drag();
  stage.push_input(InputEvent::move(150, 300));
  stage.tick();
  EXPECT_DOUBLE_EQ(knob->x, 100);
}

TEST_F(Fixture, FocusedFieldTakesTypedTextAndKeysReachListeners) {
  std::string name_t = "";
  auto* field = stage.root().create<TextField>("name_txt", 1, 141, 20);
  field->editable = true;
  field->refused = ",;|";
  // The text is read and written through name_t, so the checks look at the variable, not the
  // field.
  field->bind([&] { return name_t; }, [&](const std::string& s) { name_t = s; });
  std::vector<Key> keys;
  // The root hears BackSpace and Left even though the focused field acts on them too.
  stage.root().on_key_down = [&](const KeyEvent& k) { keys.push_back(k.key); };

  stage.push_input(InputEvent::typed("lost"));  // no focus yet
  stage.tick();
  EXPECT_EQ(name_t, "");
  stage.set_focus(field);
  stage.push_input(InputEvent::typed("Иван"));
  stage.push_input(InputEvent::typed("\x01\xff!,;|"));  // control bytes, broken UTF-8, refused characters
  // Only "!" got through from the line above, and this removes it. Left then puts the caret before
  // the last letter, so the next one lands inside the word.
  stage.push_input(InputEvent::key_down({Key::BackSpace, 0}));
  stage.push_input(InputEvent::key_down({Key::Left, 0}));
  stage.push_input(InputEvent::typed("ю"));
  stage.tick();
  EXPECT_EQ(name_t, "Иваюн");
  EXPECT_EQ(keys, (std::vector<Key>{Key::BackSpace, Key::Left}));

  click(700, 500);  // a click elsewhere takes the focus away
  stage.push_input(InputEvent::typed("x"));
  stage.tick();
  EXPECT_EQ(name_t, "Иваюн");
  click(10, 5);  // a click on the field gives it back
  EXPECT_TRUE(field->focused());
  // Removing the focused field must also clear the stage's focus, or the stage would keep pointing
  // at a removed clip.
  field->remove();
  EXPECT_EQ(stage.focus(), nullptr);
}
