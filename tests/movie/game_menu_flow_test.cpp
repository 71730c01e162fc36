// Leaving a board game through its pause menu, with the whole movie: the adventure's save goes
// back to the main screen, the endless game's to the records on the speed table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_clip.h"
#include "game/game_menu.h"
#include "logic/logic_clip.h"
#include "movie/menus/high_scores.h"
#include "movie/menus/menu.h"
#include "movie/movie.h"
#include "movie/root/root.h"

using namespace orvik;

namespace {

struct MovieFixture : ::testing::Test {
  rt::Stage stage;
  std::vector<std::string> sent;

  void SetUp() override {
    stage.set_host([this](const std::string& c, const std::string& a) {
      sent.push_back(c + ":" + a);
      if (c == "getLastPlayer") stage.set_variable("last_player", "Ира");
      if (c == "getHighScore") stage.set_variable("hisco", "Ира,0;Bug2,40|Bug1,50;Bug2,40|Bug1,50");
    });
    stage.set_variable("AdventureVars", "start_level=1");
    stage.set_variable("EndlessVars", "x=1");
    stage.set_variable("VolumeVars", "button_click_vol=100|Music_Menu_vol=100");
    movie::build_movie(stage);
    while (stage.root().current_frame() != movie::kMainFrame) stage.tick();
    stage.tick();
    stage.set_var("skiptutorial", true);
  }
  game::GameClip* game() { return dynamic_cast<game::GameClip*>(stage.root().child_ptr("game")); }
  movie::Menu* menu() { return dynamic_cast<movie::Menu*>(stage.root().child_ptr("menu")); }
  // What was sent, without the sound and music requests.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const auto& c : sent) {
      if (c.rfind("set", 0) == 0 || c.rfind("save", 0) == 0 || c.rfind("Save", 0) == 0) out.push_back(c);
    }
    return out;
  }
  void click(double x, double y) {
    stage.push_input(rt::InputEvent::move(x, y));
    stage.push_input(rt::InputEvent::down(x, y));
    stage.push_input(rt::InputEvent::up(x, y));
    stage.tick();
  }
  // The menus' note of a save, shown with this text.
  bool note_shows(const std::string& text) {
    rt::Clip* note = menu() ? menu()->child_ptr("saved_note") : nullptr;
    auto* field = note ? dynamic_cast<rt::TextField*>(note->child_ptr("txt")) : nullptr;
    return note && note->visible && note->alpha > 0 && field && field->text() == text;
  }
  // Ticks until the game's pause menu exists, at most `limit` ticks.
  bool wait_for_pause_menu(int limit = 200) {
    for (int k = 0; k < limit; ++k) {
      if (game() && game()->game_menu()) return true;
      stage.tick();
    }
    return false;
  }
  void save_through_the_menu() {
    if (!game()->game_menu()->visible) {
      stage.set_variable("escape_downed", "true");
      stage.tick();
    }
    ASSERT_TRUE(game()->game_menu()->visible);
    sent.clear();
    click(520, 369);  // save_btn
  }
};

TEST_F(MovieFixture, AdventureSaveGoesBackToTheMainScreen) {
  stage.set_var("game_type", 0);
  stage.set_var("last_lev", 1);
  stage.set_var("last_score", 0);
  stage.set_var("last_time", 96);
  stage.run_script([&] { stage.root().goto_and_stop("adventure_game"); });
  stage.tick();
  click(400, 570);  // the first map's play button
  for (int k = 0; k < 100 && !game()->panel_ok(); ++k) stage.tick();
  ASSERT_NE(game()->panel_ok(), nullptr);
  click(400, 375);  // the start panel's OK
  ASSERT_TRUE(wait_for_pause_menu());
  stage.set_variable("escape_downed", "true");
  stage.tick();
  // The game stands still while the menu is open: what it shows now is what is saved.
  const game::GameClip& g = *game();
  const std::vector<std::string> expected = {
      "setLevel:1", "setTime:" + rt::number_text(g.time), "setCages:0",
      "setBombs:" + std::to_string(g.game_menu()->count_bombs()), "setGameScore:" + rt::number_text(g.score)};
  save_through_the_menu();
  EXPECT_EQ(commands(), expected);
  EXPECT_EQ(stage.root().current_frame(), movie::kMainFrame);
  EXPECT_EQ(game(), nullptr);
  stage.tick();
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->screen(), movie::MenuScreen::Main);
  // The main screen says the game was saved, for two seconds, once.
  EXPECT_TRUE(note_shows("Игра сохранена"));
  EXPECT_TRUE(stage.var(movie::kSavedNoteVar).is_unset());
  for (int k = 0; k < 50; ++k) stage.tick();
  EXPECT_FALSE(note_shows("Игра сохранена"));
}

// The window lost the focus while the menus showed; every game started afterwards starts unpaused.
TEST_F(MovieFixture, AFocusLossInTheMenusDoesNotPauseTheNextGame) {
  for (const char* state : {"logic_game", "endless_game"}) {
    SCOPED_TRACE(state);
    stage.set_variable("deactivated", "true");
    stage.tick();
    stage.run_script([&] { stage.root().goto_and_stop(state); });
    for (int k = 0; k < 5; ++k) stage.tick();
    rt::Clip* clip = stage.root().child_ptr("game");
    ASSERT_NE(clip, nullptr);
    if (auto* logic = dynamic_cast<logic::LogicClip*>(clip)) {
      EXPECT_FALSE(logic->paused());
    } else {
      EXPECT_FALSE(game()->gamepaused);
      EXPECT_TRUE(!game()->game_menu() || !game()->game_menu()->visible);
    }
    stage.run_script([&] { stage.root().goto_and_stop("main"); });
    stage.tick();
  }
}

TEST_F(MovieFixture, EndlessSaveOpensTheRecordsOnTheSpeedTable) {
  stage.set_var("game_type", 1);
  stage.run_script([&] { stage.root().goto_and_stop("endless_game"); });
  stage.tick();
  for (int k = 0; k < 100 && !game()->panel_ok(); ++k) stage.tick();
  ASSERT_NE(game()->panel_ok(), nullptr);
  click(400, 375);  // the start panel's OK
  ASSERT_TRUE(wait_for_pause_menu());
  stage.run_script([&] { game()->score = 0; });
  save_through_the_menu();
  ASSERT_FALSE(commands().empty());
  EXPECT_EQ(commands()[0], "saveScore:0");
  for (int k = 0; k < 3; ++k) stage.tick();
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->screen(), movie::MenuScreen::HighScores);
  EXPECT_FALSE(menu()->child_ptr("saved_note")->visible);  // the records mark the result themselves
  EXPECT_NE(std::find(sent.begin(), sent.end(), "SaveEndlScore:0"), sent.end());
  // No line of the speed table holds the player with 0: the result line reports it.
  rt::Clip* line = menu()->child_ptr("hiscore_menu");
  for (const char* name : {"res", "score"}) line = line ? line->child_ptr(name) : nullptr;
  const auto* res = dynamic_cast<const rt::TextField*>(line);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->text(), "набрано 0 очков в последней игре");
}

}  // namespace
