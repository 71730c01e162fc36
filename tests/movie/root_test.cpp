// The movie's root: start-up, logos, tuning tables, the sound layer and the mode states.
#include "movie/root/root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/sound_files.h"
#include "movie/root/tuning.h"

using namespace orvik;
using movie::Root;

namespace {

// Each sound the tests play has the factor 100, so the volume sent to the host depends on soundvol
// or musicvol alone: 100 goes out as 64, 50 as 32.
constexpr const char* kVolumes = "pop_vol=100|button_click_vol=100|Music_Menu_vol=100|Music_1_vol=100";

struct RootTest : ::testing::Test {
  rt::Stage stage;
  Root* root = nullptr;
  std::vector<std::string> sent;  // "Command:arg"

  // The host callback and the three table variables are set before the root is made, because
  // start-up already talks to the host in here: "Init:" is in sent when this returns.
  void start(const std::string& version = "LNX 8,0,0,0") {
    stage.set_version_text(version);
    stage.set_host([this](const std::string& c, const std::string& a) { sent.push_back(c + ":" + a); });
    stage.set_variable("AdventureVars", "rainbow_lev=5");
    stage.set_variable("EndlessVars", "rainbow_lev=5");
    stage.set_variable("VolumeVars", kVolumes);
    auto r = std::make_shared<Root>(stage);
    root = r.get();
    stage.set_root(r);
  }
  // Runs to the main state and one tick more, so the tables are loaded.
  void to_main() {
    start();
    while (root->current_frame() != movie::kMainFrame) stage.tick();
    stage.tick();
    // Drops the start-up commands, so a test that begins here compares only what it caused itself.
    sent.clear();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
  // Runs fn once from a clip's frame handler and returns when that tick is over. Calls made in one
  // fn share a tick, while two uses of in_tick fall in different ticks; the test of repeated
  // sounds rests on that difference.
  void in_tick(const std::function<void()>& fn) {
    rt::Clip* c = stage.root().create<rt::Clip>("probe", 500);
    c->on_enter_frame = [c, fn] {
      c->on_enter_frame = nullptr;
      fn();
    };
    stage.tick();
  }
};

}  // namespace

TEST_F(RootTest, StartsWithTwoInitsAndEntersMainAfterTheLogos) {
  start();
  EXPECT_EQ(sent, (std::vector<std::string>{"Init:"}));
  int ticks_to_main = 0;
  // The cap of 400 turns a start-up that never reaches the main state into a failed count below,
  // not an endless loop.
  while (root->current_frame() != movie::kMainFrame && ticks_to_main < 400) {
    stage.tick();
    ++ticks_to_main;
  }
  EXPECT_EQ(ticks_to_main, 181);  // 7.2 s at 25 ticks a second
  const std::vector<std::string> expected = {"Init:", "Init:", "PlayLoop:Music.mo3", "SelectFile:Music.mo3",
                                             "SetVolume:0", "getVolumes:"};
  EXPECT_EQ(sent, expected);
  EXPECT_FALSE(root->child("logo_bg"));
  EXPECT_TRUE(root->child("snd_mc"));
  EXPECT_TRUE(root->child("vol_mc"));
  EXPECT_EQ(stage.var("soundvol"), rt::Value(0));
  EXPECT_EQ(stage.var("fullsceen"), rt::Value(true));
}

TEST_F(RootTest, OldRuntimeAsksForAnInstallAndShowsNoLogo) {
  start("LNX 7,0,19,0");
  // The 120 ticks show that the movie stays on frame 1; a current runtime is already on frame 101
  // after 10 ticks.
  ticks(120);
  EXPECT_EQ(sent, (std::vector<std::string>{"InstallFlash:"}));
  EXPECT_EQ(root->current_frame(), 1);
  EXPECT_FALSE(root->child("logo_bg"));
  EXPECT_FALSE(root->child("publisher_logo"));
}

TEST_F(RootTest, VersionTextIsSplitAtTheBlankAndTheCommas) {
  const auto v = movie::getVersionNumber("WIN 8,0,22,0");
  EXPECT_EQ(v.platform, "WIN");
  EXPECT_EQ(v.n1, "8");
  EXPECT_EQ(v.n2, "0");
  EXPECT_EQ(v.n3, "22");
  EXPECT_EQ(v.n4, "0");
  // Text without the expected separators gives an empty number and no failure.
  EXPECT_EQ(movie::getVersionNumber("junk").n1, "");
}

TEST_F(RootTest, APressSkipsAHoldButNotAFade) {
  start();
  ticks(10);  // frame 101: the publisher's logo is fading in
  ASSERT_EQ(root->current_frame(), 101);
  stage.push_input(rt::InputEvent::down(10, 10));
  stage.tick();
  EXPECT_EQ(root->current_frame(), 102);  // ignored
  ticks(18);                              // frame 120: the hold
  ASSERT_EQ(root->current_frame(), 120);
  stage.push_input(rt::InputEvent::down(10, 10));
  stage.tick();  // jumps to 160 in the input phase, then plays on to 161
  EXPECT_EQ(root->current_frame(), 161);
  ticks(50);  // frame 211: the developer's hold; a key skips it too
  ASSERT_EQ(root->current_frame(), 211);
  EXPECT_FALSE(root->child("publisher_logo"));
  EXPECT_EQ(root->child("developer_logo")->alpha, 100);
  // The key works like the press did: it jumps to 250, then the same tick plays on to 251.
  stage.push_input(rt::InputEvent::key_down({rt::Key::Space, U' '}));
  stage.tick();
  EXPECT_EQ(root->current_frame(), 251);
}

TEST_F(RootTest, TheSameSoundTwiceInATickPlaysOnce) {
  to_main();
  // The sound volume is 0 after start-up, so it is raised to make the expected 64 differ from
  // silence.
  stage.set_var("soundvol", 100);
  in_tick([&] {
    root->snd("pop");
    root->snd("pop");
    root->snd("fall_1");  // not a sound of the table: nothing
  });
  const std::vector<std::string> triple = {"SelectFile:17_Pop.ogg", "SetVolume:64", "Play:17_Pop.ogg"};
  EXPECT_EQ(sent, triple);
  sent.clear();
  // A new tick lets the same sound through again, with all three commands.
  in_tick([&] { root->snd("pop"); });
  EXPECT_EQ(sent, triple);
}

TEST_F(RootTest, EffectVolumesFollowTheSoundVolume) {
  to_main();
  // The volume is scaled from 100 to 64. 1 gives 0.64 and is sent as "1", which shows the fraction
  // is not just cut off. 0 still sends its three commands, and the text "75" counts as a number:
  // 48.
  struct Case {
    rt::Value soundvol;
    const char* volume;
  } cases[] = {{rt::Value(100), "64"}, {rt::Value(50), "32"}, {rt::Value(1), "1"},
               {rt::Value(0), "0"},    {rt::Value("75"), "48"}};
  for (const auto& c : cases) {
    stage.set_var("soundvol", c.soundvol);
    sent.clear();
    in_tick([&] { root->snd("button_click"); });
    // Stops the test here if the count is off, as the next line reads the second entry.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], std::string("SetVolume:") + c.volume) << c.soundvol.text();
  }
  EXPECT_EQ(movie::volume_text(rt::Value(50), std::nan("")), "NaN");  // a missing factor
}

TEST_F(RootTest, SoundsAreSilentUntilTheVolumeTableIsLoaded) {
  start();
  stage.set_var("soundvol", 100);
  stage.run_script([&] {
    root->snd("pop");
    root->music("Music_1.mo3");
  });
  EXPECT_EQ(sent, (std::vector<std::string>{"Init:"}));
  // The request is remembered although nothing was sent for it, so the track's name is not lost
  // while the tables are missing.
  EXPECT_EQ(root->sound().last_music(), "Music_1.mo3");
}

TEST_F(RootTest, PauseAndResumeInOneTickPauseThenRestartTheTrack) {
  to_main();
  stage.set_var("musicvol", 50);
  stage.run_script([&] { root->music("Music_1.mo3"); });
  sent.clear();
  // Both flags are set before one tick, so the order in the expected list comes from the code that
  // reads them. Volume 50 is sent as 32, and SetTrack_1 goes with Music_1.mo3.
  stage.set_variable("pauseMusic", "true");
  stage.set_variable("resumeMusic", "true");
  stage.tick();
  const std::vector<std::string> expected = {"Pause:Music.mo3",      "PlayLoop:Music.mo3",   "SelectFile:Music.mo3",
                                             "SetVolume:32",         "SelectFile:Music.mo3", "SetTrack_1:Music.mo3"};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(stage.var("pauseMusic"), rt::Value(false));
  sent.clear();
  stage.set_variable("resumeMusic", "true");  // nothing was paused
  stage.tick();
  EXPECT_TRUE(sent.empty());
}

TEST_F(RootTest, ReturningToMainKeepsSettingsAndRestartsTheMenuMusic) {
  to_main();
  // These values differ from those after start-up, such as soundvol 0 and fullsceen true, so
  // setting them up afresh on the return would show.
  stage.set_var("soundvol", 30);
  stage.set_var("skiptutorial", true);
  stage.set_var("game_type", 1);
  stage.set_var("fullsceen", false);
  stage.run_script([&] { root->goto_and_stop("endless_game"); });
  EXPECT_FALSE(root->child("vol_mc"));
  EXPECT_TRUE(root->child("snd_mc"));
  sent.clear();
  stage.run_script([&] { root->goto_and_stop("main"); });
  // The volume is 0 although soundvol is 30, because the music follows musicvol, which this test
  // leaves alone. No "Init:" appears, so start-up does not run again.
  const std::vector<std::string> expected = {"PlayLoop:Music.mo3",   "SelectFile:Music.mo3", "SetVolume:0",
                                             "SelectFile:Music.mo3", "SetTrack_0:Music.mo3", "SelectFile:Music.mo3",
                                             "SetVolume:0",          "getVolumes:"};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(stage.var("soundvol"), rt::Value(30));
  EXPECT_EQ(stage.var("skiptutorial"), rt::Value(true));
  EXPECT_EQ(stage.var("game_type"), rt::Value(1));
  EXPECT_EQ(stage.var("fullsceen"), rt::Value(false));
}

TEST_F(RootTest, VolumeHandshakeTakesTheStoredVolumes) {
  to_main();
  stage.set_variable("volumeSound", "40");
  stage.set_variable("volumeMusic", "25");
  stage.tick();
  EXPECT_EQ(stage.var("soundvol"), rt::Value("40"));
  EXPECT_EQ(stage.var("musicvol"), rt::Value("25"));
  // Only the music is adjusted at once, 25 becoming 16. The sound volume sends nothing here; it
  // takes effect with the next sound played.
  EXPECT_EQ(sent, (std::vector<std::string>{"SelectFile:Music.mo3", "SetVolume:16"}));
  EXPECT_TRUE(stage.var("volumeSound").is_unset());
}

TEST(ParseData, NumbersListsAndText) {
  movie::TuningTable t;
  // One string covers the cases: a list split at commas, a date that is no number, an entry
  // without "=" that is dropped, a second "=" whose tail is ignored, and a repeated name.
  movie::parse_data("rainbow_lev=5|level_prob_1=0.1,0.25,3|data=12.03.2006|odd|x=1=2|rainbow_lev=6", t);
  EXPECT_EQ(t.at("rainbow_lev").number(), 6);  // the later entry wins
  EXPECT_TRUE(t.at("level_prob_1").list);
  EXPECT_EQ(t.at("level_prob_1").values, (std::vector<double>{0.1, 0.25, 3}));
  EXPECT_TRUE(std::isnan(t.at("data").number()));
  EXPECT_EQ(t.count("odd"), 0u);
  EXPECT_EQ(t.at("x").number(), 1);
  // A list has no single integer value, so it reads as NaN, just like a name that is not in the
  // table.
  EXPECT_TRUE(std::isnan(movie::table_integer(t, "level_prob_1")));
  EXPECT_TRUE(std::isnan(movie::table_integer(t, "missing")));
}

TEST(SoundTable, EveryFileTheMovieNamesIsOneTheHostLoads) {
  // Both sides spell the files on their own; a single differing character would silence a sound.
  std::set<std::string_view> host_files(host::kSoundSlots.begin() + 1, host::kSoundSlots.end());
  std::set<std::string_view> movie_files;
  for (const auto& [name, file] : movie::kSoundTable) {
    EXPECT_TRUE(host_files.count(file)) << name << " -> " << file;
    movie_files.insert(file);
  }
  // The loop finds movie files the host lacks; comparing the sets also finds a host file that no
  // name uses. Names may share a file, since a set keeps it once.
  EXPECT_EQ(movie_files, host_files);
  // Slot 0 holds the music, which is why the effect files above are taken from slot 1 on.
  EXPECT_EQ(host::kSoundSlots[0], movie::kMusicFile);
}
