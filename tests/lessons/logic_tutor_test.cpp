// The logic lesson: the pointer and the player take turns, and the logic clip's menu leaves
// Escape and the focus to the lesson while it is shown.
#include <gtest/gtest.h>

#include "lesson_fixture.h"
#include "logic/logic_clip.h"
#include "logic/logic_menu.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

TEST(LogicTutor, EachMoveIsTakenOnlyAfterItsDemonstrationAndOnlyOnce) {
  LessonStage s;
  auto* l = dynamic_cast<ScriptedLesson*>(s.show("logic_tutor", "logic_tutor"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->box, nullptr);
  EXPECT_EQ(board_frames(*l->bc), std::vector<int>(16, 8));

  // Before the pointer has shown anything, the first move is refused.
  s.aim(*l, {Side::Right, 1});
  s.click();
  EXPECT_EQ(l->accepted(), 0);

  const int rows[] = {1, 1, 2, 2, 1, 2};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const EntryPoint move{Side::Right, rows[k]};
    ASSERT_TRUE(s.tick_until([&] { return l->line == rows[k]; }));
    EXPECT_EQ(l->gun->ball()->current_frame(), k < 4 ? 1 : 8);
    s.aim(*l, move);
    s.click();
    ASSERT_EQ(l->accepted(), k + 1);
    EXPECT_EQ(l->line, -1);
    s.click();  // again, while the player's board plays it
    EXPECT_EQ(l->accepted(), k + 1);
    if (k == 5) break;
    ASSERT_TRUE(s.tick_until([&] { return l->gun->visible; }));
    // Played: the same move once more is refused until the pointer has shown the next one.
    s.tick();
    s.click();
    EXPECT_EQ(l->accepted(), k + 1);
    EXPECT_NE(l->pointer->current_frame(), l->pointer->halt_tick(k)) << "the pointer went on";
  }
  ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == l->closing_frame(); }));
  const std::vector<int> board = board_frames(*l->bc);
  EXPECT_EQ(std::vector<int>(board.begin() + 4, board.begin() + 12), (std::vector<int>{8, 1, 1, 8, 8, 1, 1, 8}));
  EXPECT_EQ(l->closing_panel->label().text(), "Урок окончен");
  EXPECT_EQ(s.count("pop"), 0) << "nothing blows";
  s.press_button(l->closing_panel->button());
  s.tick();
  EXPECT_EQ(s.host->completed, 1);
  EXPECT_TRUE(s.lessons().empty());
}

TEST(LogicTutor, APauseDoesNotHaltOrRestartTheDemonstration) {
  LessonStage s;
  auto* l = dynamic_cast<ScriptedLesson*>(s.show("logic_tutor", "logic_tutor"));
  s.tick(20);
  s.stage.set_variable("escape_downed", "true");
  s.tick();
  ASSERT_TRUE(l->gamepaused);
  const int at = l->pointer->current_frame();
  s.tick(10);
  EXPECT_EQ(l->pointer->current_frame(), at + 10);
  s.press_button(l->pause_panel->button());
  EXPECT_GT(l->pointer->current_frame(), at + 10);
}

// The logic clip's menu and the lesson its help page shows over it: while the lesson stands,
// Escape and a focus loss are the lesson's, and the menu stays on its page.
TEST(LogicTutor, TheLogicMenuLeavesTheFlagsToTheLesson) {
  rt::Stage stage;
  register_lessons(stage);
  auto root = std::make_shared<rt::Clip>(275);
  root->add_label("main", 272);
  root->add_label("logic_game", 273);
  stage.set_root(root);
  stage.root().goto_and_stop(273);
  stage.set_var("last_lev", 1);
  stage.set_var("skiptutorial", true);
  auto clip = std::make_shared<logic::LogicClip>(stage);
  clip->sound_sink = [](const std::string&) {};
  clip->music_sink = [](const std::string&) {};
  clip->x = logic::kClipX;
  clip->y = logic::kClipY;
  logic::LogicClip& game = *clip;
  stage.root().add_child(std::move(clip), "game", 10);
  auto ticks = [&](int n) {
    for (int k = 0; k < n; ++k) stage.tick();
  };
  auto click = [&](const rt::Clip& button) {
    const rt::Rect& r = *button.hit_area;
    const rt::Point p = button.local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
    stage.push_input(rt::InputEvent::move(p.x, p.y));
    stage.push_input(rt::InputEvent::down(p.x, p.y));
    stage.push_input(rt::InputEvent::up(p.x, p.y));
    stage.tick();
  };
  auto page_button = [&](const char* name) -> const rt::Clip& {
    return *game.menu()->child_ptr("page")->child_ptr(name);
  };
  ticks(3);
  stage.set_variable("escape_downed", "true");
  ticks(1);
  logic::LogicMenu* menu = game.menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->visible);
  click(page_button("help_btn"));
  click(page_button("tutor_btn"));
  auto* lesson = game.child_at(logic::kTutorDepth).as<ScriptedLesson>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->name(), "logic_tutor");
  EXPECT_EQ(lesson->local_to_global({0, 0}).x, 130);
  EXPECT_EQ(lesson->local_to_global({0, 0}).y, 130);

  stage.set_variable("escape_downed", "true");
  ticks(1);
  EXPECT_TRUE(lesson->gamepaused);
  EXPECT_EQ(stage.var("escape_downed"), rt::Value(false));
  EXPECT_EQ(menu->current_frame(), logic::kPageHelp) << "the menu did not step back";
  stage.set_variable("deactivated", "true");
  ticks(3);
  EXPECT_EQ(stage.var("deactivated"), rt::Value("true"));
  EXPECT_EQ(menu->current_frame(), logic::kPageHelp);
  click(lesson->pause_panel->button());
  EXPECT_EQ(stage.var("deactivated"), rt::Value(false));

  // The help page's lesson has no callback: skipped, it leaves the paused game and its menu as
  // they were, and the next Escape is the menu's again.
  click(*lesson->skip);
  ticks(1);
  EXPECT_EQ(game.child_at(logic::kTutorDepth).get(), nullptr);
  EXPECT_TRUE(menu->visible);
  EXPECT_EQ(menu->current_frame(), logic::kPageHelp);
  EXPECT_TRUE(game.paused());
  stage.set_variable("escape_downed", "true");
  ticks(1);
  EXPECT_EQ(menu->current_frame(), logic::kPageMain);
}
