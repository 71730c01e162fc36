// The menu's options screen (sliders, check boxes) and high-score screen (tables, highlight, the
// last result and its one report), driven through the real root.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ui/check_box.h"
#include "movie/menus/high_scores.h"
#include "movie/menus/menu.h"
#include "ui/slider.h"
#include "movie/movie.h"
#include "movie/root/root.h"

using namespace orvik;
using movie::Menu;
using movie::MenuScreen;

namespace {

constexpr const char* kTables =
    "Bug1,5000;Bug2,4500;Bug3,4000;Bug4,3500;Bug5,3000;Bug6,2500;Bug7,2000;Bug8,1500;Bug9,1000;Bug10,500|"
    "Bug1,5000;Bug2,4500;Bug3,4000;Bug4,3500;Ира,1500;Bug5,3000;Bug6,2500;Bug7,2000;Bug8,1500;Bug9,1000|"
    "Bug1,50;Bug2,40";

// Set-up sits in start() and not in SetUp(), so a test can change hisco or last_results first; the
// host reads both when a request arrives.
struct ScreensFixture : ::testing::Test {
  rt::Stage stage;
  std::vector<std::string> sent;
  // What the host answers to the high-score screen's two requests.
  std::string hisco = kTables;
  std::map<std::string, std::string> last_results = {{"adv_score", "0"}, {"endl_score", "0"}, {"puzz_score", "0"}};

  void start() {
    stage.set_host([this](const std::string& c, const std::string& a) {
      sent.push_back(c + ":" + a);
      if (c == "getLastPlayer") stage.set_variable("last_player", "Ира");
      // An empty hisco means silence: the variable is left untouched, which is different from a
      // reply with empty text.
      if (c == "getHighScore" && !hisco.empty()) stage.set_variable("hisco", hisco);
      if (c == "getPLScores" && a == "Ира") {
        for (const auto& [var, value] : last_results) stage.set_variable(var, value);
      }
    });
    stage.set_variable("AdventureVars", "x=1");
    stage.set_variable("EndlessVars", "x=1");
    stage.set_variable("VolumeVars", "button_click_vol=100|button_over_vol=100|Music_Menu_vol=100");
    movie::build_movie(stage);
    // The games themselves are not under test here: empty stand-ins.
    for (const char* game : {movie::kAdventureSymbol, movie::kEndlessSymbol, movie::kLogicSymbol}) {
      stage.register_symbol(game, [] { return std::make_shared<rt::Clip>(); });
    }
    while (stage.root().current_frame() != movie::kMainFrame) stage.tick();
    stage.tick();
    // The requests made on the way to the menus are dropped here, while the variables set by their
    // replies stay in effect.
    sent.clear();
  }
  // The state a finished game leaves behind before it jumps the root back to the menus.
  void come_back_from_a_game(double score, const char* kind, int game_type) {
    stage.set_var("showscore", true);
    stage.set_var("sv_score", score);
    stage.set_var("sv_type", kind);
    stage.set_var("sv_player", "Ира");
    stage.set_var("game_type", game_type);
    // The detour through a game state makes the jump to "main" a real change of state, which
    // builds the menu anew. It serves for each kind of result, because sv_type and game_type carry
    // the kind.
    stage.run_script([&] { stage.root().goto_and_stop("endless_game"); });
    stage.run_script([&] { stage.root().goto_and_stop("main"); });
    stage.tick();
  }
  // Looked up on each call because a jump of the root replaces the menu; don't keep the reference
  // across come_back_from_a_game().
  Menu& menu() { return dynamic_cast<Menu&>(*stage.root().child_ptr("menu")); }
  rt::Clip* at(const std::string& path) {
    rt::Clip* c = &menu();
    std::istringstream parts(path);
    // Goes down one child per dotted name and stops at the first one that is missing, so a wrong
    // path gives null.
    for (std::string name; c && std::getline(parts, name, '.');) c = c->child_ptr(name);
    return c;
  }
  std::string text(const std::string& path) { return dynamic_cast<rt::TextField&>(*at(path)).text(); }
  void open(MenuScreen s) {
    stage.run_script([&] { menu().show(s); });
    stage.tick();
    // Clears what opening the screen sent. A test that checks those opening requests has to reach
    // the screen another way, as come_back_from_a_game() does.
    sent.clear();
  }
  rt::Point middle(rt::Clip* c) {
    // The hit area is in the clip's own coordinates and input events are in the stage's, hence the
    // conversion. The clip must have a hit area.
    const rt::Rect& r = *c->hit_area;
    return c->local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
  }
  void click(const std::string& path) {
    const rt::Point p = middle(at(path));
    stage.push_input(rt::InputEvent::move(p.x, p.y));
    stage.push_input(rt::InputEvent::down(p.x, p.y));
    stage.push_input(rt::InputEvent::up(p.x, p.y));
    stage.tick();
  }
  // Grabs the knob in its middle, drags it so that its x becomes `to`, and lets go.
  void drag_knob(const std::string& path, double to) {
    rt::Clip* knob = at(path);
    const rt::Point grab = middle(knob);
    // The pointer travels as far as the knob has to: from x 385 to 520 it moves 135, wherever in
    // the knob it was grabbed.
    const double dx = to - knob->x;
    stage.push_input(rt::InputEvent::move(grab.x, grab.y));
    stage.push_input(rt::InputEvent::down(grab.x, grab.y));
    stage.tick();
    // The extra 30 downwards would show up in the knob's y if the drag were not held to the
    // horizontal.
    stage.push_input(rt::InputEvent::move(grab.x + dx, grab.y + 30));
    stage.tick();
    stage.push_input(rt::InputEvent::up(grab.x + dx, grab.y + 30));
    stage.tick();
  }
  std::vector<std::string> commands(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const auto& s : sent) {
      for (const auto& w : wanted) {
        // The colon makes the whole command name match, so "Play" does not pick up "PlayLoop:".
        // The result keeps the order of sending, not that of `wanted`.
        if (s.starts_with(w + ":")) out.push_back(s);
      }
    }
    return out;
  }
  // Lines as "place|player|score" with a trailing "*" for a highlighted one.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    // The clips are numbered from 1 and the vector from 0, so lines()[4] is place 5. A line
    // without data comes out as "||".
    for (int n = 1; n <= movie::kScoreLines; ++n) {
      const std::string l = "hiscore_menu.line" + std::to_string(n);
      out.push_back(text(l + ".place") + "|" + text(l + ".player") + "|" + text(l + ".score") +
                    (at(l)->current_frame() == 2 ? "*" : ""));
    }
    return out;
  }
  bool res_shown() { return at("hiscore_menu.res")->visible; }
  std::string res_text() { return text("hiscore_menu.res.score"); }
};

}  // namespace

TEST_F(ScreensFixture, SoundKnobReleasedAlongTheTrackGivesRoundedPercentages) {
  start();
  open(MenuScreen::Options);
  // The track runs from 385 to 520, so the percentage is (x - 385) / 135 * 100, rounded: 453 gives
  // 50.4 and so 50, 454 gives 51.1 and so 51, 386 gives 0.7 and so 1. The targets 700 and 100 lie
  // beyond the ends and are held to 100 and 0.
  const struct {
    double x;
    int percent;
  } cases[] = {{385, 0}, {520, 100}, {452.5, 50}, {453, 50}, {454, 51}, {386, 1}, {700, 100}, {100, 0}};
  for (const auto& c : cases) {
    sent.clear();
    drag_knob("options.sound_slider", c.x);
    EXPECT_EQ(stage.var("soundvol"), rt::Value(c.percent)) << c.x;
    // Comparing the whole list also proves that one drag sends one command, although the knob
    // moved before it was released.
    EXPECT_EQ(commands({"setSoundVolume"}), std::vector<std::string>{"setSoundVolume:" + std::to_string(c.percent)})
        << c.x;
  }
  EXPECT_EQ(at("options.sound_slider")->y, 275 - 13.5);  // dragging never moves it up or down
}

TEST_F(ScreensFixture, NothingIsCommittedWhileTheKnobIsHeld) {
  start();
  open(MenuScreen::Options);
  rt::Clip* knob = at("options.sound_slider");
  const rt::Point grab = middle(knob);
  stage.push_input(rt::InputEvent::down(grab.x, grab.y));
  stage.push_input(rt::InputEvent::move(grab.x + 40, grab.y));
  stage.tick();
  EXPECT_DOUBLE_EQ(knob->x, 425);
  EXPECT_TRUE(commands({"setSoundVolume"}).empty());
  // The release counts wherever the pointer is. The knob went 40 of 135 along the track, 29.6
  // percent, which is sent as 30.
  stage.push_input(rt::InputEvent::up(grab.x + 40, 100));  // released off the knob
  stage.tick();
  EXPECT_EQ(commands({"setSoundVolume"}), std::vector<std::string>{"setSoundVolume:30"});
}

TEST_F(ScreensFixture, KnobsArePlacedFromTheSettingsUnrounded) {
  start();
  // One setting is text and the other a number, and both must place their knob: 385 + 135 * 1.0 =
  // 520 and 385 + 135 * 0.5 = 452.5. They are set before open() because the knobs are placed when
  // the screen is shown.
  stage.set_var("soundvol", "100");
  stage.set_var("musicvol", 50);
  open(MenuScreen::Options);
  EXPECT_EQ(at("options.sound_slider")->x, 520);
  EXPECT_EQ(at("options.music_slider")->x, 452.5);
}

TEST_F(ScreensFixture, MusicKnobStoresTheVolumeAndSetsTheMusicAtOnce) {
  start();
  stage.set_var("musicvol", 0);
  open(MenuScreen::Options);
  drag_knob("options.music_slider", 520);
  EXPECT_EQ(stage.var("musicvol"), rt::Value(100));
  const std::vector<std::string> expected = {"setMusicVolume:100", "SelectFile:Music.mo3", "SetVolume:64"};
  // Just the last three commands are compared, so sounds played earlier in the drag don't matter.
  // The setting goes to the host first, then the music file is selected and its volume set.
  EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()), expected);
}

TEST_F(ScreensFixture, FullScreenBoxSwitchesTheWindowEachTime) {
  start();
  ASSERT_EQ(stage.var("fullsceen"), rt::Value(true));
  open(MenuScreen::Options);
  auto* box = dynamic_cast<ui::CheckBox*>(at("options.full_screen_checkbox"));
  EXPECT_TRUE(box->checked());
  // The box starts checked, so the first click leaves full screen and an even number of clicks
  // ends where it began.
  for (int i = 0; i < 4; ++i) click("options.full_screen_checkbox.btn");
  EXPECT_EQ(commands({"doFullScreen", "undoFullScreen"}),
            (std::vector<std::string>{"undoFullScreen:", "doFullScreen:", "undoFullScreen:", "doFullScreen:"}));
  EXPECT_TRUE(box->checked());
  click("options.full_screen_checkbox.btn");
  EXPECT_EQ(stage.var("fullsceen"), rt::Value(false));
  EXPECT_EQ(commands({"Play"}).back(), "Play:07_button.ogg");
}

TEST_F(ScreensFixture, TutorialBoxShowsAndSetsTheOppositeOfSkipTutorial) {
  start();
  stage.set_var("skiptutorial", true);
  open(MenuScreen::Options);
  auto* box = dynamic_cast<ui::CheckBox*>(at("options.show_tutor_checkbox"));
  // Frame 2 is the unchecked look here: skiptutorial is true, so the tutorial is not to be shown.
  EXPECT_EQ(box->current_frame(), 2);
  click("options.show_tutor_checkbox.btn");
  EXPECT_EQ(stage.var("skiptutorial"), rt::Value(false));
  EXPECT_EQ(box->current_frame(), 1);
  open(MenuScreen::Main);
  open(MenuScreen::Options);  // the screen is built anew and matches the setting again
  EXPECT_EQ(dynamic_cast<ui::CheckBox*>(at("options.show_tutor_checkbox"))->current_frame(), 1);
}

TEST_F(ScreensFixture, AnEndlessResultInTheTableIsMarkedAndReportedOnce) {
  start();
  // 1500 under Ира matches the fifth entry of the second table, the one game type 1 opens.
  come_back_from_a_game(1500, "endless", 1);
  ASSERT_EQ(menu().screen(), MenuScreen::HighScores);
  // The main screen's requests still go out, then the high-score screen's.
  EXPECT_EQ(commands({"getLastPlayer", "getPlayers", "getPLScores", "getHighScore"}),
            (std::vector<std::string>{"getLastPlayer:", "getHighScore:", "getPlayers:", "getPLScores:Ира",
                                      "getHighScore:"}));
  const std::vector<std::string> speed = lines();
  EXPECT_EQ(speed[4], "5|Ира|1500*");
  EXPECT_EQ(speed[7], "8|Bug7|2000");
  EXPECT_EQ(speed[8], "9|Bug8|1500");  // the same score under another name stays plain
  EXPECT_FALSE(res_shown());
  EXPECT_EQ(commands({"SaveEndlScore"}), std::vector<std::string>{"SaveEndlScore:1500"});
  // The host's own reply to getPLScores was "0"; the new result has to win over it.
  EXPECT_EQ(stage.var("endl_score"), rt::Value(1500));
  // Unsetting the result is what keeps it from being marked or reported a second time when the
  // tabs are changed below.
  EXPECT_TRUE(stage.var("sv_score").is_unset());
  EXPECT_EQ(dynamic_cast<movie::HighScores*>(at("hiscore_menu"))->shown(), 1);

  sent.clear();
  click("hiscore_menu.adventure_tab");
  EXPECT_EQ(lines()[0], "1|Bug1|5000");
  EXPECT_FALSE(res_shown());  // the adventure result is "0"
  click("hiscore_menu.speed_tab");
  // The star is gone because the fresh result was used up. The same score now appears in the
  // result line, read from endl_score.
  EXPECT_EQ(lines()[4], "5|Ира|1500");
  EXPECT_TRUE(res_shown());
  EXPECT_EQ(res_text(), "набрано 1500 очков в последней игре");
  EXPECT_TRUE(commands({"SaveAdvScore", "SaveEndlScore", "SavePuzzScore"}).empty());
}

TEST_F(ScreensFixture, AResultOutsideTheTableIsShownAndStillReported) {
  // An older stored result, which the new 7 must replace both on the screen and in puzz_score.
  last_results["puzz_score"] = "12";
  start();
  come_back_from_a_game(7, "logic", 2);
  EXPECT_EQ(lines()[1], "2|Bug2|40");
  EXPECT_EQ(lines()[2], "||");  // a short table leaves the rest empty
  EXPECT_TRUE(res_shown());
  EXPECT_EQ(res_text(), "набрано 7 очков в последней игре");
  EXPECT_EQ(commands({"SavePuzzScore"}), std::vector<std::string>{"SavePuzzScore:7"});
  EXPECT_EQ(stage.var("puzz_score"), rt::Value(7));
}

TEST_F(ScreensFixture, TabsShowTheStoredLastResultsAndTheCurrentTabIsNoButton) {
  // One usable result, one empty reply and one "0", so that each tab covers a different case.
  last_results = {{"adv_score", "2500"}, {"endl_score", ""}, {"puzz_score", "0"}};
  start();
  open(MenuScreen::HighScores);
  EXPECT_EQ(at("hiscore_menu.adventure_tab")->current_frame(), 4);
  EXPECT_FALSE(at("hiscore_menu.adventure_tab")->is_button());
  EXPECT_TRUE(at("hiscore_menu.speed_tab")->is_button());
  EXPECT_EQ(res_text(), "набрано 2500 очков в последней игре");
  for (const char* tab : {"speed_tab", "logic_tab"}) {
    click(std::string("hiscore_menu.") + tab);
    EXPECT_FALSE(res_shown()) << tab;  // "" and "0" are no result
    EXPECT_EQ(at(std::string("hiscore_menu.") + tab)->current_frame(), 4);
  }
  EXPECT_EQ(at("hiscore_menu.adventure_tab")->current_frame(), 1);
  EXPECT_TRUE(commands({"SaveAdvScore", "SaveEndlScore", "SavePuzzScore"}).empty());
}

TEST_F(ScreensFixture, WithoutTheTablesTheScreenStaysEmptyButCanBeLeft) {
  hisco = "";  // the host never answers
  start();
  open(MenuScreen::HighScores);
  stage.tick();
  EXPECT_EQ(lines()[0], "||");
  // Changing the tab without tables must neither fail nor fill a line.
  click("hiscore_menu.speed_tab");
  EXPECT_EQ(lines()[0], "||");
  EXPECT_FALSE(res_shown());
  click("hiscore_menu.back_btn");
  EXPECT_EQ(menu().screen(), MenuScreen::Main);
}

TEST(HiscoreReply, SplitsTablesEntriesAndPiecesAndMarksWhatIsMissing) {
  // "B" has no score and "C,3,x" has a piece too many, which is ignored. The first table holds
  // three entries, so its index 3 is already padding, and the third table is padding throughout;
  // each still has ten places.
  const movie::ScoreTables t = movie::parse_hisco("A,1;B;C,3,x|D,4");
  EXPECT_EQ(t.players_arr[0][0], "A");
  EXPECT_EQ(t.scores_arr[0][0], "1");
  EXPECT_EQ(t.players_arr[0][1], "B");
  EXPECT_EQ(t.scores_arr[0][1], std::nullopt);
  EXPECT_EQ(t.scores_arr[0][2], "3");
  EXPECT_EQ(t.players_arr[0][3], std::nullopt);
  EXPECT_EQ(t.players_arr[1][0], "D");
  EXPECT_EQ(t.players_arr[2][0], std::nullopt);  // no third table at all
  for (const auto& table : t.players_arr) EXPECT_EQ(table.size(), 10u);
}
