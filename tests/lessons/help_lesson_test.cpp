// A lesson asked for from the pause menu's help: it stands over the open menu, and when it ends
// the game is still paused with the menu on the same page.
#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "game/game_menu.h"
#include "lessons/lesson_symbols.h"

using namespace orvik;
using namespace orvik::game;

namespace {

TEST(HelpLesson, EndsWithThePausedGameAndItsMenuAsTheyWere) {
  fixture::GameOnStage g(Mode::Adventure, fixture::kQuiet);
  lessons::register_lessons(g.stage);
  bool completed = false;
  g.game->tutor_complete = [&] { completed = true; };
  g.tick();
  g.stage.set_variable("escape_downed", "true");
  g.tick();
  GameMenu& menu = *g.game->game_menu();
  g.stage.run_script([&] { menu.goto_and_stop(kPageHelpFirst + 3); });
  g.tick();
  fixture::click(g.stage, 605, 153);  // the plain bug's icon: the basic course
  ASSERT_TRUE(g.game->lesson_shown());
  EXPECT_EQ(g.game->tutor->name(), "tutor1");
  g.tick(20);
  fixture::click(g.stage, 590, 514);  // the lesson's skip button
  g.tick(2);
  EXPECT_FALSE(g.game->lesson_shown());
  EXPECT_FALSE(completed);  // the help hands nothing back
  EXPECT_TRUE(menu.visible);
  EXPECT_EQ(menu.current_frame(), kPageHelpFirst + 3);
  EXPECT_TRUE(g.game->gamepaused);
  // And the menu answers Escape again.
  g.stage.set_variable("escape_downed", "true");
  g.tick();
  EXPECT_EQ(menu.current_frame(), kPageMenu);
}

}  // namespace
