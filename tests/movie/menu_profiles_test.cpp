// The menu's main screen, game selection, player list, name entry and game start, driven through
// the real root with a small in-memory host answering the player commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "movie/menus/game_start.h"
#include "movie/menus/menu.h"
#include "movie/menus/name_entry.h"
#include "movie/menus/player_list.h"
#include "movie/movie.h"
#include "movie/root/root.h"

using namespace orvik;
using movie::Menu;
using movie::MenuScreen;

namespace {

// What the store would answer, kept in memory: players in slot order, the stored last player and
// each player's saved values by reply variable.
struct FakeHost {
  std::vector<std::string> players;
  // Kept apart from the list, so it can name a player who is not in `players`, as after a
  // deletion.
  std::string last;
  std::map<std::string, std::map<std::string, std::string>> saved;
  std::vector<std::string> sent;  // "command:argument", everything the movie sent

  void answer(rt::Stage& stage, const std::string& cmd, const std::string& arg) {
    // Recorded before the check below, so a test still sees a command such as
    // "setLastPlayer:undefined" that then has no effect.
    sent.push_back(cmd + ":" + arg);
    if (arg == "undefined" || arg == "NaN") return;  // the bridge drops these
    // The names are compared exactly, so "анна" and "Анна" are two players.
    const bool known = std::count(players.begin(), players.end(), arg) > 0;
    if (cmd == "getLastPlayer") {
      stage.set_variable("last_player", last.empty() ? "undefined" : last);
    } else if (cmd == "getPlayers") {
      // The last player leads the reply and the list follows: with Анна and Борис stored and Борис
      // last it reads "Борис,Анна,Борис". With no list but a last player it is that one name.
      std::string reply = last;
      for (const auto& p : players) reply += "," + p;
      stage.set_variable("players", players.empty() && last.empty() ? "" : reply);
    } else if (cmd == "newPlayer") {
      players.push_back(arg);
      // A new player becomes the last one too, so the getLastPlayer that follows already answers
      // with the new name.
      last = arg;
    } else if (cmd == "setLastPlayer") {
      last = arg;
    } else if (cmd == "deletePlayer") {
      std::erase(players, arg);
    } else if (cmd == "getHighScore") {
      stage.set_variable("hisco", "A,3;B,2|C,3|D,1");
    } else if (cmd == "getPLScores" && known) {
      for (const char* v : {"adv_score", "endl_score", "puzz_score"}) stage.set_variable(v, "0");
    } else if (std::map<std::string, std::string> kReplies = {{"getLevel", "last_lev"},
                                                               {"getGameScore", "last_score"},
                                                               {"getTime", "last_time"},
                                                               {"getBombs", "last_bombs"},
                                                               {"getCages", "last_cages"}};
               kReplies.count(cmd)) {
      const std::string var = kReplies[cmd];
      // A player who is not on the list, or a value that was not saved, is answered with empty
      // text rather than silence. The && also keeps saved[arg] from adding an entry for an unknown
      // name.
      stage.set_variable(var, known && saved[arg].count(var) ? saved[arg][var] : "");
    }
  }
};

// One run of the movie up to the menus, with the helpers the tests drive it by.
struct MenuRun {
  rt::Stage stage;
  FakeHost host;
  std::string started;  // the game symbol the root attached
  std::map<std::string, rt::Value> game_saw;

  // Runs the root to its main state and one tick more, so the replies of the main screen's
  // entry have been read.
  void start(std::vector<std::string> players = {}, std::string last = "") {
    host.players = std::move(players);
    host.last = std::move(last);
    // The host has to be in place before the movie is built and run, since the root sends requests
    // on its way to the main state.
    stage.set_host([this](const std::string& c, const std::string& a) { host.answer(stage, c, a); });
    stage.set_variable("AdventureVars", "x=1");
    stage.set_variable("EndlessVars", "x=1");
    stage.set_variable("VolumeVars", "button_click_vol=100|button_over_vol=100|Music_Menu_vol=100");
    movie::build_movie(stage);
    // The games are stand-ins that note what the menu handed them when they were created.
    for (const char* game : {movie::kAdventureSymbol, movie::kEndlessSymbol, movie::kLogicSymbol}) {
      stage.register_symbol(game, [this, game] {
        started = game;
        // Read inside the factory, so game_saw holds the values at the moment the game is created,
        // whatever changes them later. The factory keeps `this`, so a MenuRun must stay where it
        // is.
        for (const char* v : {"last_score", "last_time", "last_lev", "last_bombs", "last_cages"}) game_saw[v] = stage.var(v);
        return std::make_shared<rt::Clip>();
      });
    }
    while (stage.root().current_frame() != movie::kMainFrame) stage.tick();
    stage.tick();
    host.sent.clear();
  }
  Menu& menu() { return dynamic_cast<Menu&>(*stage.root().child_ptr("menu")); }
  MenuScreen screen() { return menu().screen(); }
  // A clip by its path below the menu ("player_list.ok_btn").
  rt::Clip* at(const std::string& path) {
    rt::Clip* c = &menu();
    std::istringstream parts(path);
    for (std::string name; c && std::getline(parts, name, '.');) c = c->child_ptr(name);
    return c;
  }
  template <class T>
  T& screen_as(const std::string& name) {
    // The cast is to a reference: a clip of another type throws and ends the test there. The path
    // itself must exist.
    return dynamic_cast<T&>(*at(name));
  }
  // Moves onto the button, presses and releases it over its middle, all in one tick.
  void click(const std::string& path) {
    rt::Clip* b = at(path);
    // A failed ASSERT leaves this helper, not the test that called it, so the test's later checks
    // still run.
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->hit_area) << path;
    const rt::Rect& r = *b->hit_area;
    click_at(b->local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}));
  }
  void click_at(rt::Point p) {
    // The move comes first so that the button is entered before it is pressed; the sound played on
    // entering depends on it.
    stage.push_input(rt::InputEvent::move(p.x, p.y));
    stage.push_input(rt::InputEvent::down(p.x, p.y));
    stage.push_input(rt::InputEvent::up(p.x, p.y));
    stage.tick();
  }
  void type(const std::string& text) {
    // The text arrives as a single event, however many characters it has, so a field has to filter
    // within the event.
    stage.push_input(rt::InputEvent::typed(text));
    stage.tick();
  }
  void press_key(rt::Key key) {
    stage.push_input(rt::InputEvent::key_down({key, 0}));
    stage.tick();
  }
  void escape() {
    // Escape reaches the movie as a variable set from outside and not as a key event, so
    // press_key() would not do the same.
    stage.set_variable("escape_downed", "true");
    stage.tick();
  }
  // What the movie sent apart from the sound layer's commands.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const auto& s : host.sent) {
      const std::string cmd = s.substr(0, s.find(':'));
      // The names are matched in full and by case: "SetVolume" belongs to the sound layer, while a
      // command like "setGameType" is kept.
      if (cmd != "SelectFile" && cmd != "SetVolume" && cmd != "Play" && cmd != "PlayLoop" && !cmd.starts_with("SetTrack"))
        out.push_back(s);
    }
    return out;
  }
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const auto& s : host.sent) {
      // The colon leaves out "PlayLoop:", and the five characters cut off are "Play:", so
      // "Play:07_button.ogg" yields "07_button.ogg".
      if (s.starts_with("Play:")) out.push_back(s.substr(5));
    }
    return out;
  }
  std::string welcome() { return menu().welcome_text().text(); }
  movie::PlayerList& list() { return screen_as<movie::PlayerList>("player_list"); }
  void open_list() {
    click("change_player_btn");
    ASSERT_EQ(screen(), MenuScreen::PlayerList);
  }
  void down(int times) {
    for (int i = 0; i < times; ++i) click("player_list.down_btn");
  }
  // Clicks the list's visible row `row` (0..7).
  void click_row(int row) { click_at({300, movie::kFirstRowY + movie::kRowHeight * row + 10}); }
};

// MenuRun is a plain struct, so that tests which loop over cases can make a fresh run for each one
// instead of sharing the fixture's.
struct MenuFixture : ::testing::Test, MenuRun {};

std::vector<std::string> names(int n) {
  std::vector<std::string> out;
  // The numbers start at 1 while list positions start at 0: position 8 holds "Игрок 9".
  for (int i = 1; i <= n; ++i) out.push_back("Игрок " + std::to_string(i));
  return out;
}

}  // namespace

TEST_F(MenuFixture, FirstRunGoesToTheNameEntryAndGreetsTheNewName) {
  start();
  EXPECT_EQ(screen(), MenuScreen::NameEntry);
  EXPECT_FALSE(menu().change_player_btn().visible);
  auto& entry = screen_as<movie::NameEntry>("name_entry");
  // The field has the focus from the start, so the typing below needs no click on it.
  EXPECT_EQ(stage.focus(), &entry.name_txt());

  type("Аня");
  click("name_entry.ok_btn");
  // newPlayer must go out before getLastPlayer, or the main screen would be answered with no
  // player and could not greet the new one.
  EXPECT_EQ(commands(), (std::vector<std::string>{"newPlayer:Аня", "getLastPlayer:", "getHighScore:", "getPlayers:"}));
  EXPECT_EQ(screen(), MenuScreen::Main);
  EXPECT_EQ(welcome(), "Добро пожаловать, Аня!");
  EXPECT_TRUE(menu().change_player_btn().visible);
}

TEST_F(MenuFixture, MainScreenGreetsOnEntryAndReadsThePlayerList) {
  start({"Анна", "Борис"}, "Борис");
  // The leading name of the reply is the last player and not a list entry, so "Борис,Анна,Борис"
  // gives two players.
  EXPECT_EQ(menu().pls, (std::vector<std::string>{"Анна", "Борис"}));
  EXPECT_EQ(stage.var("last_player"), rt::Value("Борис"));
  // The reply is unset once it has been read.
  EXPECT_TRUE(stage.var("players").is_unset());

  // The two jumps run without a tick between them or after them, so the greeting checked next is
  // the one written on entry, before a reply is read.
  stage.run_script([&] { menu().show(MenuScreen::GameSelect); });
  stage.run_script([&] { menu().show(MenuScreen::Main); });
  EXPECT_EQ(welcome(), "Добро пожаловать,  Борис!");  // the entry's form, two blanks
  stage.tick();
  EXPECT_EQ(welcome(), "Добро пожаловать, Борис!");
}

TEST_F(MenuFixture, EscapeOnTheMainScreenQuitsAtOnceAndSoDoesTheExitButton) {
  start({"Анна"}, "Анна");
  escape();
  EXPECT_EQ(commands(), (std::vector<std::string>{"Exit:"}));
  // The movie resets the flag itself, so one press of Escape acts once.
  EXPECT_EQ(stage.var("escape_downed"), rt::Value(false));
  host.sent.clear();
  click("main_screen.exit_btn");
  EXPECT_EQ(commands(), (std::vector<std::string>{"Exit:"}));
}

TEST_F(MenuFixture, EscapeLeadsBackOneStepOnEveryOtherScreen) {
  start({"Анна"}, "Анна");
  const struct {
    MenuScreen from, to;
  } cases[] = {{MenuScreen::GameSelect, MenuScreen::Main},     {MenuScreen::PlayerList, MenuScreen::Main},
               {MenuScreen::NameEntry, MenuScreen::PlayerList}, {MenuScreen::GameStart, MenuScreen::GameSelect},
               {MenuScreen::Options, MenuScreen::Main},         {MenuScreen::HighScores, MenuScreen::Main}};
  for (const auto& c : cases) {
    // Each case jumps straight to its screen, so it does not depend on where the one before ended.
    stage.run_script([&] { menu().show(c.from); });
    escape();
    EXPECT_EQ(screen(), c.to) << static_cast<int>(c.from);
  }
  EXPECT_EQ(std::count(host.sent.begin(), host.sent.end(), "Exit:"), 0);
}

TEST_F(MenuFixture, ButtonsClickWhenPressedAndSomeSoundWhenTheyAreEntered) {
  start({"Анна"}, "Анна");
  // The order is a path through the menus: each click opens the screen, or stays on the one, that
  // holds the next button. A new case has to fit into that chain.
  const struct {
    const char* path;
    bool over;
  } cases[] = {{"main_screen.game_btn", true},  {"game_select.back_btn", true},   {"main_screen.options_btn", true},
               {"options.ok_btn", true},        {"change_player_btn", false},     {"player_list.down_btn", false},
               {"player_list.tst", false},      {"player_list.ok_btn", true}};
  for (const auto& c : cases) {
    host.sent.clear();
    click(c.path);
    std::vector<std::string> expected;
    if (c.over) expected.push_back("07_button_2.ogg");
    expected.push_back("07_button.ogg");
    EXPECT_EQ(plays(), expected) << c.path;
  }
}

TEST_F(MenuFixture, ChangePlayerWorksFromOtherScreensButNotThroughADimmedDialog) {
  start({"Анна"}, "Анна");
  click("main_screen.game_btn");
  click("change_player_btn");
  EXPECT_EQ(screen(), MenuScreen::PlayerList);
  host.sent.clear();
  click("change_player_btn");  // under the dimming layer now
  EXPECT_EQ(screen(), MenuScreen::PlayerList);
  EXPECT_TRUE(plays().empty());
}

TEST_F(MenuFixture, TenPlayersShrinkTheThumbAndScrollTwoRowsAtMost) {
  start(names(10), "Игрок 1");
  open_list();
  rt::Clip* thumb = at("player_list.scroller");
  // Eight rows are visible, so ten players leave two to scroll. The thumb's middle shrinks by 25,
  // from 127 to 102, and those 25 are the way it can travel: y 222 at the top, 247 after two
  // steps.
  EXPECT_EQ(at("player_list.scroller.mid")->height(), 102);
  EXPECT_EQ(at("player_list.scroller.bot")->y, 102);
  EXPECT_EQ(thumb->y, 222);
  down(2);
  EXPECT_EQ(list().curPos, 2);
  EXPECT_EQ(thumb->y, 247);
  // At curPos 2 the visible text begins with the third name.
  EXPECT_EQ(list().names_t.substr(0, list().names_t.find('\n')), "Игрок 3");
  down(1);
  EXPECT_EQ(list().curPos, 2);
  EXPECT_EQ(thumb->y, 247);
  click("player_list.up_btn");
  EXPECT_EQ(list().curPos, 1);
}

TEST(MenuPlayerList, EightOrFewerPlayersKeepTheWholeThumbAndDoNotScroll) {
  for (int n : {8, 3}) {
    SCOPED_TRACE(n);
    MenuRun run;
    run.start(names(n), "Игрок 1");
    run.open_list();
    run.down(1);
    EXPECT_EQ(run.list().curPos, 0);
    EXPECT_EQ(run.at("player_list.scroller.mid")->height(), 127);
    EXPECT_EQ(run.at("player_list.scroller")->y, 222);
    // Each name ends with a line break, the last one too, so the breaks count the names.
    EXPECT_EQ(std::count(run.list().names_t.begin(), run.list().names_t.end(), '\n'), n);
  }
}

TEST_F(MenuFixture, SelectionBarHidesWhenItsNameScrollsOutOfView) {
  start(names(12), "Игрок 1");
  open_list();
  // Twelve names less eight visible rows make 4 the furthest position, so row 7 then shows index 4
  // + 7 = 11.
  down(4);
  click_row(7);
  // rectPos is a position in the whole list, not a visible row, so it stays 11 while the list
  // scrolls under it.
  EXPECT_EQ(list().rectPos, 11);
  rt::Clip* bar = at("player_list.rect");
  EXPECT_TRUE(bar->visible);
  EXPECT_EQ(bar->y, 209 + 20 * 7);
  click("player_list.up_btn");
  // One step up shows positions 3 to 10, which leaves out 11. The bar is hidden but the selection
  // is kept, so scrolling down brings it back to the same row.
  EXPECT_FALSE(bar->visible);
  down(1);
  EXPECT_TRUE(bar->visible);
  EXPECT_EQ(bar->y, 209 + 20 * 7);
}

TEST_F(MenuFixture, ClickingBelowTheLastNameKeepsTheSelection) {
  start(names(3), "Игрок 1");
  open_list();
  click_row(1);
  EXPECT_EQ(list().rectPos, 1);
  // Row 5 is visible but has no name, since the list ends at position 2.
  click_row(5);
  EXPECT_EQ(list().rectPos, 1);
  click("player_list.ok_btn");
  EXPECT_EQ(commands().front(), "setLastPlayer:Игрок 2");
  EXPECT_EQ(screen(), MenuScreen::Main);
  EXPECT_EQ(welcome(), "Добро пожаловать, Игрок 2!");
}

TEST_F(MenuFixture, DeletingTheOnlyPlayerLeavesNothingToChooseOrDelete) {
  start({"Анна"}, "Анна");
  open_list();
  click("player_list.delete_btn");
  EXPECT_EQ(commands(), (std::vector<std::string>{"deletePlayer:Анна"}));
  // -1 stands for no selection; with it the OK and delete buttons below send nothing and the
  // screen stays open.
  EXPECT_EQ(list().rectPos, -1);
  EXPECT_FALSE(at("player_list.rect")->visible);
  EXPECT_EQ(list().names_t, "");
  host.sent.clear();
  click("player_list.ok_btn");
  click("player_list.delete_btn");
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(screen(), MenuScreen::PlayerList);
  EXPECT_EQ(stage.var("last_player"), rt::Value("Анна"));  // deleting does not change the current player
}

TEST_F(MenuFixture, DeletingTheNinthOfNineScrollsBackAndSelectsTheNewLast) {
  start(names(9), "Игрок 1");
  open_list();
  down(1);
  // Scrolled by one, row 7 shows position 8, the ninth and last name.
  click_row(7);
  ASSERT_EQ(list().rectPos, 8);
  click("player_list.delete_btn");
  EXPECT_EQ(commands(), (std::vector<std::string>{"deletePlayer:Игрок 9"}));
  EXPECT_EQ(list().total, 8);
  // The selection moves from 8 to the new last position 7. Eight names fit without scrolling, so
  // curPos goes back to 0 and the bar lands on row 7 - 0, at y 209 + 20 * 7 = 349.
  EXPECT_EQ(list().rectPos, 7);
  EXPECT_EQ(list().curPos, 0);
  EXPECT_EQ(at("player_list.rect")->y, 209 + 20 * 7);
  EXPECT_EQ(at("player_list.scroller.mid")->height(), 127);
}

TEST_F(MenuFixture, OkOnAnEmptyListNamesNobodyAndTheHostBringsTheStoredPlayerBack) {
  start({}, "Анна");  // a stored last player without a list
  open_list();
  click("player_list.ok_btn");
  // The host records this argument but ignores it, so its last player is still Анна and the next
  // getLastPlayer answers with her.
  EXPECT_EQ(commands().front(), "setLastPlayer:undefined");
  EXPECT_EQ(screen(), MenuScreen::Main);
  EXPECT_EQ(stage.var("last_player"), rt::Value("Анна"));  // the reply to getLastPlayer
}

TEST_F(MenuFixture, ANameIsRefusedWhenEmptyOrTakenButAnotherCaseIsANewName) {
  start({"Анна"}, "Анна");
  open_list();
  click("player_list.new_player_btn");
  ASSERT_EQ(screen(), MenuScreen::NameEntry);
  host.sent.clear();
  click("name_entry.ok_btn");  // empty
  type("Анна");
  click("name_entry.ok_btn");  // taken
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(screen(), MenuScreen::NameEntry);
  EXPECT_EQ(menu().name_t, "Анна");  // the typed text stays
  // Home and Delete take off the capital letter and the typed small one replaces it, which turns
  // "Анна" into "анна".
  press_key(rt::Key::Home);
  press_key(rt::Key::Delete);
  type("а");
  click("name_entry.ok_btn");
  EXPECT_EQ(commands().front(), "newPlayer:анна");
  EXPECT_EQ(screen(), MenuScreen::Main);
}

TEST_F(MenuFixture, NameFieldTakesUtf8AndBackspaceButNotTheHostsSeparators) {
  start();
  ASSERT_EQ(screen(), MenuScreen::NameEntry);
  auto& field = screen_as<movie::NameEntry>("name_entry").name_txt();
  type("Пётр");
  // One Backspace removes a whole letter, although "р" takes two bytes in UTF-8.
  press_key(rt::Key::BackSpace);
  EXPECT_EQ(menu().name_t, "Пёт");
  for (const char* sep : {",", ";", "|"}) type(sep);
  // Letters and separators in one event: the separators are dropped one by one and the rest is
  // kept, not the whole text refused.
  type("a,b;c|d");
  EXPECT_EQ(menu().name_t, "Пётabcd");
  EXPECT_EQ(field.text(), "Пётabcd");
  // A refused character in the middle leaves the caret where it was.
  press_key(rt::Key::Left);
  type(",");
  type("x");
  // Left put the caret before "d". The refused comma did not move it, so "x" goes between "c" and
  // "d".
  EXPECT_EQ(menu().name_t, "Пётabcxd");
  press_key(rt::Key::Return);  // does not confirm
  EXPECT_EQ(screen(), MenuScreen::NameEntry);
  EXPECT_TRUE(commands().empty());
}

TEST_F(MenuFixture, NameEntryKeepsTheKeyboardAfterAClickOnTheDialog) {
  start();
  auto& field = screen_as<movie::NameEntry>("name_entry").name_txt();
  click_at({270, 370});  // the panel, off the field
  type("Ян");
  EXPECT_EQ(field.text(), "Ян");
}

TEST_F(MenuFixture, GameStartAsksForTheSavedGameInOrderAndNewGameStartsFresh) {
  start({"Анна"}, "Анна");
  click("main_screen.game_btn");
  click("game_select.adventure_game_btn");
  EXPECT_EQ(screen(), MenuScreen::GameStart);
  // The game type is sent first, then the requests for the saved game, each with the current
  // player's name as its argument.
  const std::vector<std::string> expected = {"setGameType:0",     "getLevel:Анна", "getGameScore:Анна",
                                             "getPLScores:Анна",  "getTime:Анна",  "getBombs:Анна",
                                             "getCages:Анна"};
  EXPECT_EQ(commands(), expected);
  EXPECT_EQ(stage.var("game_type"), rt::Value(0));
  host.sent.clear();
  click("game_start.new_game_btn");
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(started, movie::kAdventureSymbol);
  EXPECT_EQ(game_saw["last_score"], rt::Value(0));
  // The host answered these requests with empty text, as nothing was saved for Анна, so the values
  // seen here were put in by the new-game button.
  EXPECT_EQ(game_saw["last_time"], rt::Value(96));
  EXPECT_EQ(game_saw["last_lev"], rt::Value(1));
  EXPECT_EQ(game_saw["last_bombs"], rt::Value("0"));
  EXPECT_EQ(game_saw["last_cages"], rt::Value("0"));
  EXPECT_EQ(stage.root().child_ptr("menu"), nullptr);
}

TEST_F(MenuFixture, SpeedStartsTheEndlessGameAtOnce) {
  start({"Анна"}, "Анна");
  click("main_screen.game_btn");
  click("game_select.speed_game_btn");
  // No saved values are asked for: this mode skips the game start screen, and the click itself
  // attaches the game.
  EXPECT_EQ(commands(), (std::vector<std::string>{"setGameType:1"}));
  EXPECT_EQ(started, movie::kEndlessSymbol);
}

TEST(MenuGameStart, ContinueComesAliveOnlyForASavedGame) {
  const struct {
    const char* mode_btn;
    const char* var;
    const char* saved;
    bool alive;
    const char* game;
  } cases[] = {{"adventure_game_btn", "last_score", "1200", true, movie::kAdventureSymbol},
               {"adventure_game_btn", "last_score", "0", false, ""},
               {"logic_game_btn", "last_lev", "3", true, movie::kLogicSymbol},
               {"logic_game_btn", "last_lev", "1", false, ""},
               {"logic_game_btn", "last_lev", "", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode_btn) + " " + c.var + "=" + c.saved);
    MenuRun run;
    run.host.saved["Анна"] = {{"last_score", "0"}, {"last_lev", "1"}};
    // Overwrites one of the two defaults above, so each case differs from "nothing saved" in a
    // single value. Adventure goes by the score, logic by the level, and level 1 counts as not
    // begun.
    run.host.saved["Анна"][c.var] = c.saved;
    run.start({"Анна"}, "Анна");
    run.click("main_screen.game_btn");
    run.click(std::string("game_select.") + c.mode_btn);
    // One more tick lets the button follow the replies before its frame is checked.
    run.stage.tick();
    EXPECT_EQ(run.at("game_start.continue_mc")->current_frame(), c.alive ? 2 : 1);
    if (!c.alive) {
      run.click("game_start.continue_mc.continue_off");
      EXPECT_EQ(run.screen(), MenuScreen::GameStart);
      continue;
    }
    run.click("game_start.continue_mc.continue_game_btn");
    EXPECT_EQ(run.started, c.game);
    EXPECT_EQ(run.game_saw[c.var], rt::Value(c.saved));  // the saved game, as the host sent it
  }
}

TEST(MenuGameStart, ContinueNeedsAnAnswerAboutTheSavedGame) {
  // Unset values mean the host has not answered yet, which must not count as a saved game.
  EXPECT_FALSE(movie::has_saved_game(0, rt::Value(), rt::Value()));
  EXPECT_FALSE(movie::has_saved_game(0, rt::Value(0), rt::Value(1)));
  EXPECT_TRUE(movie::has_saved_game(0, rt::Value("150"), rt::Value("1")));
  EXPECT_FALSE(movie::has_saved_game(1, rt::Value("150"), rt::Value("4")));  // endless never continues
  // The logic game ignores the score: "0" does not matter once the level is past 1. Text and
  // numbers are both accepted.
  EXPECT_TRUE(movie::has_saved_game(2, rt::Value("0"), rt::Value(4)));
}
