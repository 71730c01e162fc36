// Command dispatch: voided arguments, the audio group, window requests, store replies.
#include "host/bridge.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace orvik::host;

namespace {

// Each override appends one string, a verb followed by its arguments, so a test can check which
// engine calls arrived, in what order and with what values, by comparing one list. For example,
// set_track(3, "Music.mo3") is kept as "track 3 Music.mo3".
struct RecordingAudio : AudioCommands {
  std::vector<std::string> calls;
  void select_file(const std::string& f) override { calls.push_back("select " + f); }
  void set_volume(int n) override { calls.push_back("volume " + std::to_string(n)); }
  void play(const std::string& f) override { calls.push_back("play " + f); }
  void play_restart(const std::string& f) override { calls.push_back("restart " + f); }
  void set_track(int p, const std::string& f) override { calls.push_back("track " + std::to_string(p) + " " + f); }
  void play_loop(const std::string& f) override { calls.push_back("loop " + f); }
  void stop(const std::string& f) override { calls.push_back("stop " + f); }
  void pause(const std::string& f) override { calls.push_back("pause " + f); }
};

struct RecordingDisplay : Display {
  std::vector<std::string> calls;
  void show_windowed() override { calls.push_back("windowed"); }
  void show_fullscreen() override { calls.push_back("fullscreen"); }
  void minimise() override { calls.push_back("minimise"); }
  void restore() override { calls.push_back("restore"); }
};

// Both the window's callback and the bridge's callback append to the same vars list, so an empty
// list shows that neither of them reported anything. bridge is declared last and so destroyed
// first, while the store, window and audio it was given still exist.
struct BridgeTest : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's folder.
  // Within one process the name repeats, so TearDown has to clear it for the next test.
  fs::path dir = fs::temp_directory_path() / ("orvik-bridge-" + std::to_string(::getpid()));
  std::vector<std::pair<std::string, std::string>> vars;
  bool exited = false;
  RecordingAudio audio;
  RecordingDisplay display;
  std::unique_ptr<Store> store;
  WindowState window{[this](const std::string& n, const std::string& v) { vars.emplace_back(n, v); }};
  std::unique_ptr<Bridge> bridge;

  void SetUp() override {
    fs::create_directories(dir);
    store = std::make_unique<Store>((dir / "store.sqlite").string());
    bridge = std::make_unique<Bridge>(
        *store, window, &audio, [this](const std::string& n, const std::string& v) { vars.emplace_back(n, v); },
        [this] { exited = true; });
  }
  // Runs before the members are destroyed, so the folder goes while store and bridge still exist;
  // POSIX lets an open file be unlinked.
  void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(BridgeTest, UndefinedOrNaNArgumentVoidsAnyCommand) {
  // The four commands each have a different effect to watch: the exit flag, the audio calls, the
  // window request and the variables.
  for (const char* voided : {"undefined", "NaN"}) {
    bridge->command("Exit", voided);
    bridge->command("Play", voided);
    bridge->command("doFullScreen", voided);
    bridge->command("getVolumes", voided);
  }
  EXPECT_FALSE(exited);
  EXPECT_TRUE(audio.calls.empty());
  EXPECT_FALSE(window.fullscreen_requested());
  EXPECT_TRUE(vars.empty());
  // The same command with an empty argument does go through, which shows that empty is not voided
  // and that the checks above could have failed.
  bridge->command("Exit", "");
  EXPECT_TRUE(exited);
}

TEST_F(BridgeTest, AudioCommandsAndTheSetTrackNumber) {
  // The SetTrack rows pin the number's parsing: one character after the word is skipped, whatever
  // it is, so "SetTrack_3" gives 3 and "SetTrackX5" gives 5, while a missing number or trailing
  // text as in "SetTrack_2a" drops the command. Names are case-sensitive: "play" does nothing.
  struct Case {
    const char* cmd;
    const char* arg;
    const char* call;  // "" = nothing reaches the engine
  } cases[] = {
      {"SelectFile", "Music.mo3", "select Music.mo3"},
      {"SetVolume", "48", "volume 48"},
      {"SetVolume", "4.5", ""},
      {"SetVolume", "loud", ""},
      {"Play", "03_sbivanie_1.ogg", "play 03_sbivanie_1.ogg"},
      {"PlayRestart", "x.ogg", "restart x.ogg"},
      {"SetTrack_3", "Music.mo3", "track 3 Music.mo3"},
      {"SetTrack_12", "Music.mo3", "track 12 Music.mo3"},
      {"SetTrackX5", "Music.mo3", "track 5 Music.mo3"},
      {"SetTrack", "Music.mo3", ""},
      {"SetTrack_", "Music.mo3", ""},
      {"SetTrack_2a", "Music.mo3", ""},
      {"PlayLoop", "Music.mo3", "loop Music.mo3"},
      {"Stop", "Music.mo3", "stop Music.mo3"},
      {"Pause", "Music.mo3", "pause Music.mo3"},
      {"play", "x.ogg", ""},
      {"Init", "", ""},
      {"InstallFlash", "", ""},
  };
  for (const auto& c : cases) {
    audio.calls.clear();
    bridge->command(c.cmd, c.arg);
    if (*c.call) {
      // Comparing the whole list also catches a second, unwanted call.
      EXPECT_EQ(audio.calls, (std::vector<std::string>{c.call})) << c.cmd;
    } else {
      EXPECT_TRUE(audio.calls.empty()) << c.cmd;
    }
  }
  EXPECT_TRUE(vars.empty());
}

TEST_F(BridgeTest, WindowRequestsWaitForTheTimerAndFullScreenWinsATie) {
  bridge->command("UnDoFullScreen", "");  // not a command
  EXPECT_FALSE(window.windowed_requested());
  bridge->command("undoFullScreen", "");
  EXPECT_TRUE(display.calls.empty());  // never inside the command
  // The windowed request is still pending here, so one tick applies both, windowed first, and full
  // screen is the state that remains.
  bridge->command("doFullScreen", "");
  window.timer_tick(display);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"windowed", "fullscreen"}));
  display.calls.clear();
  bridge->command("menuExit", "");
  window.timer_tick(display);
  window.timer_tick(display);  // applied once
  EXPECT_EQ(display.calls, (std::vector<std::string>{"windowed"}));
}

TEST_F(BridgeTest, StoreRepliesBecomeRootVariablesWithinTheCommand) {
  bridge->command("getHighScore", "");
  // ASSERT stops the test here, because vars[0] below would be out of bounds on an empty list.
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars[0].first, "hisco");
  // A new store answers with its default scores: "name,score" entries joined by ";", and three
  // such tables joined by "|".
  const std::string table = "Bug1,5000;Bug2,4500;Bug3,4000;Bug4,3500;Bug5,3000;Bug6,2500;Bug7,2000;Bug8,1500;Bug9,1000;Bug10,500";
  EXPECT_EQ(vars[0].second, table + "|" + table + "|" + table);
  vars.clear();
  bridge->command("getVolumes", "");
  EXPECT_EQ(vars, (std::vector<std::pair<std::string, std::string>>{{"volumeSound", "100"}, {"volumeMusic", "100"}}));
  vars.clear();
  bridge->command("newPlayer", "Ann");
  bridge->command("getPlayers", "");
  // The two commands together produce a single variable, and one player gives "Ann,Ann".
  EXPECT_EQ(vars, (std::vector<std::pair<std::string, std::string>>{{"players", "Ann,Ann"}}));
}
