// Keyboard play: where the arrows lead, and the pointer events the keys make on a stage.
#include "ui/key_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "ui/button.h"

using namespace orvik;
using ui::next_place;

namespace {

// Three buttons in a column, one to the right of the middle one.
const std::vector<rt::Point> kColumn = {{400, 100}, {400, 200}, {400, 300}, {600, 200}};

struct Step {
  rt::Point from;
  double dx, dy;
  std::optional<rt::Point> to;
};

// The 24 lines round a board of six, as the board game offers them.
std::vector<rt::Point> ring() {
  std::vector<rt::Point> r;
  for (int k = 0; k < 6; ++k) {
    const double along = 140 + 60.0 * k, across = 365 + 60.0 * k;
    r.insert(r.end(), {{215, along}, {790, along}, {across, 20}, {across, 570}});
  }
  return r;
}

}  // namespace

TEST(NextPlace, ArrowsLeadToTheNearestPlaceAheadPreferringStraightOn) {
  const Step steps[] = {
      {{400, 100}, 0, 1, rt::Point{400, 200}},   // down the column
      {{400, 200}, 0, 1, rt::Point{400, 300}},
      {{400, 300}, 0, 1, std::nullopt},          // nothing further down: stay
      {{400, 200}, 1, 0, rt::Point{600, 200}},   // across to the side
      {{600, 200}, -1, 0, rt::Point{400, 200}},  // straight back, not to a corner of the column
      {{400, 100}, 1, 0, rt::Point{600, 200}},   // the only place to the right
      {{10, 10}, 0, -1, rt::Point{400, 100}},    // from nowhere: the nearest place of all
  };
  for (const Step& s : steps) {
    EXPECT_EQ(next_place(s.from, s.dx, s.dy, kColumn).has_value(), s.to.has_value()) << s.from.x << "," << s.from.y;
    if (s.to) {
      EXPECT_EQ(next_place(s.from, s.dx, s.dy, kColumn)->x, s.to->x);
      EXPECT_EQ(next_place(s.from, s.dx, s.dy, kColumn)->y, s.to->y);
    }
  }
}

// Round a board: along a side, round its corners, and across to the opposite side.
TEST(NextPlace, RoundABoardsLines) {
  const Step steps[] = {
      {{485, 20}, 1, 0, rt::Point{545, 20}},    // top: the next column
      {{665, 20}, 1, 0, rt::Point{790, 140}},   // top's last column: round the corner to row 0 on the right
      {{485, 20}, 0, 1, rt::Point{485, 570}},   // top to bottom, same column
      {{215, 260}, 1, 0, rt::Point{790, 260}},  // left to right, same row
      {{215, 440}, 0, 1, rt::Point{365, 570}},  // left's last row: round to the bottom's first column
      {{790, 140}, 0, -1, rt::Point{665, 20}},  // right's first row: up round to the top's last column
  };
  for (const Step& s : steps) {
    const auto to = next_place(s.from, s.dx, s.dy, ring());
    ASSERT_TRUE(to.has_value()) << s.from.x << "," << s.from.y;
    EXPECT_EQ(to->x, s.to->x) << s.from.x << "," << s.from.y;
    EXPECT_EQ(to->y, s.to->y) << s.from.x << "," << s.from.y;
  }
}

namespace {

struct KeysOnStage : ::testing::Test {
  rt::Stage stage;
  std::vector<std::string> clicked;

  int next_depth = 1;
  ui::Button* button(const std::string& name, double x, double y, int depth = 0) {
    auto* b = ui::make_button(stage.root(), name, depth ? depth : next_depth++, x, y, 100, 40, name);
    b->on_release = [this, name] { clicked.push_back(name); };
    return b;
  }
  void key(rt::Key k, bool down) {
    stage.push_input(down ? rt::InputEvent::key_down({k, k == rt::Key::Space ? U' ' : 0})
                          : rt::InputEvent::key_up({k, 0}));
    stage.tick();
  }
  void press(rt::Key k) {
    key(k, true);
    key(k, false);
    stage.tick();  // the pointer's events, sent while the keys were heard, come a tick later
  }
  void SetUp() override {
    stage.set_root(std::make_shared<rt::Clip>());
    stage.root().create<ui::KeyPointer>("key_pointer", 100);
  }
};

}  // namespace

TEST_F(KeysOnStage, ArrowsLightButtonsAndReturnPressesThem) {
  button("top", 350, 100);
  button("middle", 350, 200);
  button("bottom", 350, 300);
  press(rt::Key::Down);  // from nowhere: the nearest button
  press(rt::Key::Down);
  EXPECT_EQ(stage.button_at(stage.pointer()), stage.root().child_ptr("middle"));
  EXPECT_EQ(stage.root().child_ptr("middle")->current_label(), "_over");  // lit as under the mouse
  press(rt::Key::Return);
  press(rt::Key::Up);
  press(rt::Key::Space);
  EXPECT_EQ(clicked, (std::vector<std::string>{"middle", "top"}));
}

// A key held is the button held: the release comes with the key's.
TEST_F(KeysOnStage, AHeldKeyHoldsTheButton) {
  button("only", 350, 200);
  int downs = 0, ups = 0;
  stage.root().on_mouse_down = [&] { ++downs; };
  stage.root().on_mouse_up = [&] { ++ups; };
  press(rt::Key::Down);
  key(rt::Key::Return, true);
  stage.tick();
  rt::KeyEvent repeat{rt::Key::Return, 0, true};
  for (int k = 0; k < 5; ++k) {
    stage.push_input(rt::InputEvent::key_down(repeat));
    stage.tick();
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  key(rt::Key::Return, false);
  stage.tick();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicked, std::vector<std::string>{"only"});
}

// Only buttons a click would reach: not the dimmed layer over a menu, nor what lies under it.
TEST_F(KeysOnStage, ButtonsUnderABackdropAreNotSteppedTo) {
  button("under", 350, 400, 1);
  auto* back = stage.root().create<rt::Clip>("backdrop", 5);
  back->hit_area = rt::Rect{0, 0, 800, 600};
  back->on_release = [this] { clicked.push_back("backdrop"); };
  button("panel_ok", 350, 200, 6);
  press(rt::Key::Down);
  press(rt::Key::Down);  // nothing further down that a click would reach
  press(rt::Key::Return);
  EXPECT_EQ(clicked, std::vector<std::string>{"panel_ok"});
}

// A space typed into a text field is a letter, not a click.
TEST_F(KeysOnStage, SpaceInATextFieldTypes) {
  button("ok", 350, 300);
  auto* field = stage.root().create<rt::TextField>("name", 2, 200, 30);
  field->editable = true;
  stage.set_focus(field);
  press(rt::Key::Down);
  press(rt::Key::Space);
  EXPECT_TRUE(clicked.empty());
  press(rt::Key::Return);
  EXPECT_EQ(clicked, std::vector<std::string>{"ok"});
}

// A clip that offers an aim takes the arrows; one that keeps Space leaves only Return to press.
TEST_F(KeysOnStage, AnAimTakesTheArrowsAndMayKeepSpace) {
  button("elsewhere", 350, 500);
  auto* gun = stage.root().create<rt::Clip>("gun", 3);
  int downs = 0;
  gun->on_mouse_down = [&] { ++downs; };
  gun->key_aim = [] {
    rt::KeyAim a;
    a.points = {{100, 100}, {200, 100}};
    a.space_presses = false;
    return std::optional<rt::KeyAim>(a);
  };
  press(rt::Key::Right);
  EXPECT_EQ(stage.pointer().x, 100);
  press(rt::Key::Right);
  EXPECT_EQ(stage.pointer().x, 200);
  EXPECT_EQ(stage.pointer().y, 100);
  press(rt::Key::Space);
  EXPECT_EQ(downs, 0);
  press(rt::Key::Return);
  EXPECT_EQ(downs, 1);
}
