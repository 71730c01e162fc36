// The pause menu of the board games: Escape and the focus, its pages, the options page, the
// save and the lessons of the help page.
#include <gtest/gtest.h>

#include "game/game_menu.h"
#include "game_fixture.h"
#include "runtime/text_field.h"
#include "ui/slider.h"

using namespace orvik;
using namespace orvik::game;
using namespace orvik::game::fixture;

namespace {

// Three bugs caged (one of them a bomb) and two bombs in all; an empty cell counts as nothing.
constexpr const char* kSaved =
    "1 2 3c 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 24c 3 4 "
    "1 2 3 4 21 6 "
    "3 4 5c 6 1 2 "
    "5 6 1 2 3 .";

// The stage point in the middle of a clip.
rt::Point centre(const rt::Clip& c) {
  const rt::Rect r = c.hit_area.value_or(c.local_bounds());
  return c.local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
}

struct MenuOnStage : GameOnStage {
  std::vector<std::pair<std::string, std::string>> host;

  explicit MenuOnStage(Mode mode, const std::string& board = kQuiet) : GameOnStage(mode, board) {
    stage.set_host([this](const std::string& c, const std::string& a) { host.emplace_back(c, a); });
    stage.root().add_label("main", 1);
    tick();
  }
  GameMenu& menu() { return *game->game_menu(); }
  void escape() {
    stage.set_variable("escape_downed", "true");
    tick();
  }
  void focus_lost() {
    stage.set_variable("deactivated", "true");
    tick();
  }
  // A click in the middle of a button of the page shown.
  void press_button(const std::string& name) {
    rt::Clip* b = menu().child_ptr("page")->child_ptr(name);
    ASSERT_NE(b, nullptr) << name;
    const rt::Point p = centre(*b);
    fixture::click(stage, p.x, p.y);
  }
  bool paused() const { return game->gamepaused; }
};

TEST(GameMenu, EscapeOpensTheMenuPageAndASecondResumes) {
  MenuOnStage g(Mode::Adventure);
  ASSERT_FALSE(g.menu().visible);
  g.escape();
  EXPECT_TRUE(g.menu().visible);
  EXPECT_EQ(g.menu().current_frame(), kPageMenu);
  EXPECT_TRUE(g.paused());
  EXPECT_EQ(g.count("show_menu"), 1);
  EXPECT_EQ(g.stage.var("escape_downed"), rt::Value(false));
  g.escape();
  EXPECT_FALSE(g.menu().visible);
  EXPECT_FALSE(g.paused());
  EXPECT_EQ(g.count("show_menu"), 1);
  // Opened again after points were made, its status line shows the score of now.
  g.game->score = 781;
  g.escape();
  auto* status = dynamic_cast<rt::TextField*>(g.menu().child_ptr("page")->child_ptr("status"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), "Очки 781");
}

TEST(GameMenu, EscapeOnAHelpPageStepsBackToTheMenuPageFirst) {
  MenuOnStage g(Mode::Adventure);
  g.escape();
  g.press_button("help_btn");
  ASSERT_EQ(g.menu().current_frame(), kPageHelpFirst);
  g.press_button("next_btn");
  g.press_button("next_btn");
  ASSERT_EQ(g.menu().current_frame(), kPageHelpFirst + 2);  // help page 3
  g.escape();
  EXPECT_TRUE(g.menu().visible);
  EXPECT_EQ(g.menu().current_frame(), kPageMenu);
  EXPECT_TRUE(g.paused());
  g.escape();
  EXPECT_FALSE(g.menu().visible);
  EXPECT_FALSE(g.paused());
}

TEST(GameMenu, FocusLossOpensTheMenuOnceAndNeverClosesIt) {
  MenuOnStage g(Mode::Adventure);
  g.focus_lost();
  EXPECT_TRUE(g.menu().visible);
  g.press_button("options_btn");
  g.focus_lost();  // already open: the flag is only cleared
  EXPECT_TRUE(g.menu().visible);
  EXPECT_EQ(g.menu().current_frame(), kPageOptions);
  EXPECT_EQ(g.count("show_menu"), 1);
  EXPECT_EQ(g.stage.var("deactivated"), rt::Value(false));
  g.tick(5);  // the focus coming back sets nothing the menu reads
  EXPECT_TRUE(g.menu().visible);
  g.press_button("ok_btn");
  g.press_button("resume_game_btn");
  EXPECT_FALSE(g.menu().visible);
  EXPECT_FALSE(g.paused());
}

TEST(GameMenu, MenuButtonOpensItAndTheBackdropKeepsTheGameFromClicks) {
  MenuOnStage g(Mode::Adventure);
  fixture::click(g.stage, 700, 590);  // the strip's menu button
  ASSERT_TRUE(g.menu().visible);
  EXPECT_EQ(g.count("show_menu"), 1);
  const auto sounds_before = g.sounds.size();
  // The board and the hint button lie under the dimming layer.
  fixture::click(g.stage, 400, 150);
  fixture::click(g.stage, 570, 590);
  EXPECT_TRUE(g.menu().visible);
  EXPECT_EQ(g.sounds.size(), sounds_before);
  // The right button still swaps the loaded and the next bug.
  g.arm(3, 5);
  g.stage.run_script([&] { g.game->next_ball->visible = true; });
  g.stage.set_variable("RMouseUp", "true");
  g.tick();
  EXPECT_EQ(g.game->gun_ball()->current_frame(), 5);
}

TEST(GameMenu, AdventureSaveSendsTheGameInOrderAndLeavesForTheMainScreen) {
  MenuOnStage g(Mode::Adventure, kSaved);
  g.game->level = 12;
  g.game->time = 87.5;
  g.game->score = 4321;
  g.escape();
  g.host.clear();
  g.stage.set_var("showscore", true);
  g.press_button("save_btn");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"setLevel", "12"}, {"setTime", "87.5"}, {"setCages", "3"}, {"setBombs", "2"}, {"setGameScore", "4321"}};
  EXPECT_EQ(g.host, expected);
  EXPECT_EQ(g.stage.var("showscore"), rt::Value(false));
  EXPECT_EQ(g.stage.root().current_label(), "main");
}

TEST(GameMenu, EndlessSaveReportsTheScoreForTheRecords) {
  MenuOnStage g(Mode::Endless);
  g.game->score = 0;
  g.stage.set_var("last_player", "Ира");
  g.escape();
  g.host.clear();
  g.press_button("save_btn");
  const std::vector<std::pair<std::string, std::string>> expected = {{"saveScore", "0"}};
  EXPECT_EQ(g.host, expected);
  EXPECT_EQ(g.stage.var("showscore"), rt::Value(true));
  EXPECT_EQ(g.stage.var("sv_type"), rt::Value("endless"));
  EXPECT_EQ(g.stage.var("sv_player"), rt::Value("Ира"));
  EXPECT_EQ(g.stage.var("sv_score"), rt::Value(0));
  EXPECT_EQ(g.stage.root().current_label(), "main");
}

TEST(GameMenu, MusicKnobSendsTheVolumeWithoutTheTrackFactor) {
  const struct {
    double drag_to;
    const char* percent;
    const char* volume;
  } cases[] = {{900, "100", "64"}, {300, "0", "0"}};
  for (const auto& c : cases) {
    MenuOnStage g(Mode::Adventure);
    g.stage.set_var("musicvol", 50);
    g.escape();
    g.press_button("options_btn");
    auto* knob = dynamic_cast<ui::Slider*>(g.menu().child_ptr("page")->child_ptr("music_slider"));
    ASSERT_NE(knob, nullptr);
    const auto [kx, ky] = centre(*knob);
    g.host.clear();
    g.stage.push_input(rt::InputEvent::move(kx, ky));
    g.stage.push_input(rt::InputEvent::down(kx, ky));
    g.tick();
    g.stage.push_input(rt::InputEvent::move(c.drag_to, ky));
    g.tick();
    g.stage.push_input(rt::InputEvent::up(c.drag_to, ky));
    g.tick();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"setMusicVolume", c.percent}, {"SelectFile", "Music.mo3"}, {"SetVolume", c.volume}};
    EXPECT_EQ(g.host, expected) << c.drag_to;
    EXPECT_EQ(g.stage.var("musicvol"), rt::Value(std::stoi(c.percent)));
  }
}

TEST(GameMenu, BugIconAttachesItsLessonOverTheOpenMenu) {
  MenuOnStage g(Mode::Adventure);
  g.stage.register_symbol("rainbow_tutor", [] { return std::make_shared<rt::Clip>(); });
  g.escape();
  g.press_button("help_btn");
  for (int k = 0; k < 3; ++k) g.press_button("next_btn");
  ASSERT_EQ(g.menu().current_frame(), kPageHelpFirst + 3);  // help page 4
  g.press_button("rainbow");
  rt::Clip* lesson = g.game->child_at(depth::kLesson).get();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->name(), "tutor1");
  EXPECT_EQ(lesson, g.game->tutor.get());
  EXPECT_DOUBLE_EQ(lesson->x, 130);
  EXPECT_DOUBLE_EQ(lesson->y, 130);
  EXPECT_TRUE(g.menu().visible);
  EXPECT_TRUE(g.paused());
  // The lesson has the flags to itself while it is shown.
  g.escape();
  EXPECT_TRUE(g.menu().visible);
  EXPECT_EQ(g.stage.var("escape_downed"), rt::Value("true"));
  g.stage.set_var("escape_downed", false);
  // Gone, it leaves the fourth page as it was.
  g.stage.run_script([&] { lesson->remove(); });
  g.tick();
  EXPECT_EQ(g.menu().current_frame(), kPageHelpFirst + 3);
  EXPECT_TRUE(g.menu().child_ptr("page")->child_ptr("rainbow")->is_button());
  EXPECT_TRUE(g.paused());
  // A later lesson of the basic course stands at a depth of its own: still the lesson's flags.
  g.stage.run_script([&] { g.game->create<rt::Clip>("tutor3", 3); });
  g.escape();
  EXPECT_EQ(g.stage.var("escape_downed"), rt::Value("true"));
  EXPECT_EQ(g.menu().current_frame(), kPageHelpFirst + 3);
}

}  // namespace
