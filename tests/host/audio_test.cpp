// Audio engine: loading and its failures, effects on fresh channels, volumes, the looping music module.
#include "host/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace orvik::host;

namespace {

// The folder is fixed at build time by the ORVIK_RUN_DIR macro. Names from relative_path() are
// joined to it, so it needs the same Music and Sounds subfolders that AudioFolder builds.
const fs::path kRunDir = ORVIK_RUN_DIR;
const std::string kMusic = "Music.mo3";
const std::string kStrong = "10_Strong.ogg";
const std::string kRainbow = "09_Ranbow.ogg";
constexpr int kSlots = static_cast<int>(kSoundSlots.size());

// Slot 0 is the music and every later slot an effect, so slot 0 gives "Music/Music.mo3" and slot
// 22 "Sounds/16_Go.ogg". The slot is used as an index unchecked and must lie in 0..kSlots-1.
std::string relative_path(int slot) {
  return std::string(slot == 0 ? kMusicFolder : kSoundsFolder) + std::string(kSoundSlots[slot]);
}

// A throwaway copy of the game's audio files, minus the ones a test leaves out.
class AudioFolder {
 public:
  // Entries in `skip` must be spelled exactly as relative_path() gives them; any other spelling
  // matches nothing and the file is copied after all. Two folders alive at once need different
  // tags, because the constructor wipes whatever stands at its path.
  explicit AudioFolder(const std::string& tag, const std::set<std::string>& skip = {}) {
    path_ = fs::temp_directory_path() / ("orvik-audio-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(path_);
    fs::create_directories(path_ / "Music");
    fs::create_directories(path_ / "Sounds");
    for (int slot = 0; slot < kSlots; ++slot) {
      // copy_file throws when the source is absent, so an incomplete run folder ends the test here
      // rather than looking like a file left out on purpose.
      if (!skip.count(relative_path(slot))) fs::copy_file(kRunDir / relative_path(slot), path_ / relative_path(slot));
    }
  }
  ~AudioFolder() { fs::remove_all(path_); }
  // The object owns its directory on disk. A copy would share the path, and whichever was
  // destroyed first would delete the files under the other.
  AudioFolder(const AudioFolder&) = delete;
  AudioFolder& operator=(const AudioFolder&) = delete;

  // The trailing slash matters: the engine takes folder prefixes, to which names such as
  // "Sounds/16_Go.ogg" are appended.
  std::string prefix() const { return path_.string() + "/"; }
  const fs::path& path() const { return path_; }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the engine is started. An existing file is replaced.
  void write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(path_ / relative, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty vector, which the callers notice when
// ModulePlayer::open() refuses it.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioTest : public ::testing::Test {
 protected:
  // The dummy driver must be in the environment before the engine opens its device, so the tests
  // run without sound hardware. The music file stands in for the whole set of audio files; if it
  // is absent, the fatal assertion keeps the test body from running.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(fs::exists(kRunDir / relative_path(0))) << "the generated audio files are missing in " << kRunDir;
  }

  // Captions pile up in captions_ across starts. A test that starts twice resets the engine first,
  // since the assignment would build the new engine while the old one still exists, and clears
  // captions_ itself if it expects none.
  void start(std::vector<std::string> folders) {
    engine_ = std::make_unique<AudioEngine>(std::move(folders));
    engine_->start([this](const std::string& caption) { captions_.push_back(caption); });
  }
  void start_from_run_folder() { start({kRunDir.string() + "/"}); }

  // Runs the music faster than real time, `seconds` of it, calling `each` after every block.
  template <typename Each>
  void run_music(double seconds, Each each) {
    std::vector<std::int16_t> block(2 * 2048);
    // The count is rounded down and one block added: 0.5 seconds is 22050 frames, or 10.77 blocks,
    // so 11 blocks run. The buffer holds two samples per frame, left and right.
    const int blocks = static_cast<int>(seconds * 44100 / 2048) + 1;
    for (int i = 0; i < blocks; ++i) {
      // The test thread renders directly, outside the device's own pace, which is how minutes of
      // music pass quickly. `each` sees the engine's state after the block and returns false to
      // stop early.
      engine_->render_music(block.data(), 2048);
      if (!each(block)) return;
    }
  }

  std::unique_ptr<AudioEngine> engine_;
  std::vector<std::string> captions_;
};

// --- Loading -------------------------------------------------------------------------------------

// How long the start takes is the start-up benchmark's business; here only what it loads.
TEST_F(AudioTest, LoadsEverySlotWithoutCaption) {
  start_from_run_folder();
  ASSERT_TRUE(engine_->device_open());
  for (int slot = 0; slot < kSlots; ++slot) EXPECT_TRUE(engine_->slot_loaded(slot)) << kSoundSlots[slot];
  EXPECT_TRUE(captions_.empty());
  // Loading must not start playback. Other tests depend on this, as they set a track first and
  // expect silence until a play command.
  EXPECT_FALSE(engine_->music_playing()) << "the music waits for the first PlayLoop";
}

struct BrokenFile {
  std::string file;  // relative to the data folder
  bool present;      // false: missing; true: there but not a sound
  int first_empty;   // this slot and all later ones stay empty
};

// Deriving from the fixture keeps its SetUp() and start() helpers, while WithParamInterface
// supplies GetParam().
class AudioBrokenFileTest : public AudioTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(AudioBrokenFileTest, EmptiesThatSlotAndAllLaterOnes) {
  const BrokenFile& broken = GetParam();
  // The file is left out of the copy in both variants; the corrupt one then writes text in its
  // place. Everything else in the folder is good, so a later empty slot can come only from the
  // loader giving up.
  AudioFolder folder("broken", {broken.file});
  if (broken.present) folder.write(broken.file, "this is no sound at all");
  start({folder.prefix()});

  ASSERT_TRUE(engine_->device_open());
  // The exact comparison proves a single caption however many slots stay empty: the first failure
  // is reported and the later ones are not.
  EXPECT_EQ(captions_, std::vector<std::string>{"????"});
  for (int slot = 0; slot < kSlots; ++slot) {
    // For 16_Go.ogg, first_empty is 22: slots 0 to 21 must be loaded, 22 and up must not, although
    // the files after 22 are intact.
    EXPECT_EQ(engine_->slot_loaded(slot), slot < broken.first_empty) << kSoundSlots[slot];
  }
  // The last good sample plays; the first lost one is silent.
  if (broken.first_empty > 1) {
    // Slot 0 is the music, which has no sample channel to count. With first_empty at 1 the last
    // good slot would be the music, hence the condition above 1.
    const std::string good(kSoundSlots[broken.first_empty - 1]);
    engine_->play(good);
    EXPECT_EQ(engine_->playing_channels(good), 1);
  }
  if (broken.first_empty > 0) {
    const std::string lost(kSoundSlots[broken.first_empty]);
    engine_->play(lost);
    EXPECT_EQ(engine_->playing_channels(lost), 0);
    engine_->play_loop(lost);
    // Play on an empty slot is merely silent, while PlayLoop reports its error number as text. The
    // load caption is still first in the list, so the last entry is the one to look at.
    EXPECT_EQ(captions_.back(), std::to_string(kAudioErrorNoSound));
  }
}

// The cases cover a failure in the middle, as a missing and as a corrupt file, and at both the
// music and the first effect. A bad music file is slot 0, so it leaves every slot empty, good
// effects included.
INSTANTIATE_TEST_SUITE_P(AudioLoad, AudioBrokenFileTest,
                         ::testing::Values(BrokenFile{"Sounds/16_Go.ogg", false, 22},
                                           BrokenFile{"Sounds/16_Go.ogg", true, 22},
                                           BrokenFile{"Music/Music.mo3", false, 0},
                                           BrokenFile{"Music/Music.mo3", true, 0},
                                           BrokenFile{"Sounds/03_sbivanie_2.ogg", false, 1},
                                           BrokenFile{"Sounds/07_button_2.ogg", false, 29}));

TEST_F(AudioTest, FindsEachFileInTheFirstFolderThatHasIt) {
  {
    // Missing from the current folder, found beside the executable.
    AudioFolder current("current", {"Sounds/16_Go.ogg"});
    AudioFolder beside("beside");
    start({current.prefix(), beside.prefix()});
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_TRUE(engine_->slot_loaded(slot)) << kSoundSlots[slot];
    EXPECT_TRUE(captions_.empty());
    // The engine goes before its folders are deleted and before the next block builds another one.
    engine_.reset();
  }
  {
    // The first folder that has the file wins, even when its copy is bad.
    AudioFolder current("current", {"Sounds/16_Go.ogg"});
    current.write("Sounds/16_Go.ogg", "broken");
    AudioFolder beside("beside");
    start({current.prefix(), beside.prefix()});
    // The search ends at the first folder where the file exists, not the first where it loads. The
    // good copy in `beside` is therefore not tried, and slot 22 fails like any broken file.
    EXPECT_TRUE(engine_->slot_loaded(21));
    EXPECT_FALSE(engine_->slot_loaded(22));
    EXPECT_EQ(captions_, std::vector<std::string>{"????"});
    engine_.reset();
    captions_.clear();
  }
  {
    // "" is the process's current folder.
    AudioFolder current("cwd");
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed just for the load and put
    // back before the checks and before the temporary folder is removed.
    fs::current_path(current.path());
    start({""});
    fs::current_path(before);
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_TRUE(engine_->slot_loaded(slot)) << kSoundSlots[slot];
    EXPECT_TRUE(captions_.empty());
  }
}

TEST_F(AudioTest, DefaultFoldersStartHereAndAreUsablePrefixes) {
  const std::vector<std::string> folders = default_audio_folders();
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[0], "");
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(folders[1], base);
  // SDL_GetBasePath() returns memory the caller owns, to be freed with SDL_free().
  SDL_free(base);
  // The loop skips entry 0 because it is the empty string, and back() on an empty string is
  // undefined.
  for (std::size_t i = 1; i < folders.size(); ++i) EXPECT_EQ(folders[i].back(), '/') << folders[i];
}

TEST_F(AudioTest, WithoutDeviceEverythingIsSilentAndPlayLoopShowsItsCode) {
  // SDL reads the driver name when its audio part starts, so this needs nobody else holding it.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  ::setenv("SDL_AUDIODRIVER", "orvik-no-such-driver", 1);
  // No driver has the name set above, so opening the device fails, yet start() still returns
  // normally. The dummy name is restored right after, because the environment outlives this test.
  start_from_run_folder();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  EXPECT_FALSE(engine_->device_open());
  EXPECT_EQ(captions_, std::vector<std::string>{"????"});
  for (int slot = 0; slot < kSlots; ++slot) EXPECT_FALSE(engine_->slot_loaded(slot)) << kSoundSlots[slot];
  // Three kinds of name go through every command: the music, a real effect and an unknown name.
  // None may crash or add a caption.
  for (const std::string& file : {kMusic, kStrong, std::string("nothing.ogg")}) {
    engine_->select_file(file);
    engine_->set_volume(10);
    engine_->play(file);
    engine_->play_restart(file);
    engine_->set_track(2, file);
    engine_->pause(file);
    engine_->stop(file);
    EXPECT_EQ(engine_->playing_channels(file), 0);
  }
  EXPECT_FALSE(engine_->music_playing());
  // The loop selected the music and set volume 10 in its first round. Without a device the volume
  // stays at its default of 100.
  EXPECT_EQ(engine_->music_volume(), 100);
  EXPECT_EQ(captions_.size(), 1u) << "only PlayLoop reports";
  engine_->play_loop(kMusic);
  EXPECT_EQ(captions_.back(), std::to_string(kAudioErrorNoDevice));
}

// --- Effects -------------------------------------------------------------------------------------

TEST_F(AudioTest, StopSilencesEveryChannelOfThatSampleOnly) {
  start_from_run_folder();
  engine_->stop(kStrong);  // nothing playing: harmless
  EXPECT_EQ(engine_->playing_channels(kStrong), 0);

  engine_->play(kStrong);
  engine_->play(kStrong);
  engine_->play(kRainbow);
  EXPECT_EQ(engine_->playing_channels(kStrong), 2) << "two Plays overlap";
  engine_->stop(kStrong);
  EXPECT_EQ(engine_->playing_channels(kStrong), 0);
  EXPECT_EQ(engine_->playing_channels(kRainbow), 1);
  // An unknown name, the music and the empty name must not be taken as "stop everything": the
  // rainbow sound has to survive all three.
  for (const std::string& other : {std::string("nothing.ogg"), kMusic, std::string("")}) engine_->stop(other);
  EXPECT_EQ(engine_->playing_channels(kRainbow), 1);
}

TEST_F(AudioTest, EveryPlayGetsAChannelEvenHundredsAtOnce) {
  start_from_run_folder();
  const int before = engine_->allocated_channels();
  // Neither command may steal a channel or cut off an earlier copy, so all 200 sounds are counted
  // at once. The last check shows that the channel pool grew to hold them.
  for (int i = 0; i < 100; ++i) engine_->play(kStrong);
  for (int i = 0; i < 100; ++i) engine_->play_restart(kRainbow);
  EXPECT_EQ(engine_->playing_channels(kStrong), 100);
  EXPECT_EQ(engine_->playing_channels(kRainbow), 100);
  EXPECT_GT(engine_->allocated_channels(), before);
}

TEST_F(AudioTest, SampleVolumeAppliesToSoundsStartedLater) {
  start_from_run_folder();
  engine_->play(kStrong);
  // set_volume() takes no name and acts on the file selected last, so the selection has to come
  // first.
  engine_->select_file(kStrong);
  engine_->set_volume(32);
  EXPECT_EQ(engine_->sample_volume(kStrong), 32);
  EXPECT_EQ(engine_->channel_volumes(kStrong), std::vector<int>{100}) << "a playing sound keeps its volume";
  engine_->play(kStrong);
  // Sorting makes the comparison independent of which channel each of the two sounds received.
  std::vector<int> volumes = engine_->channel_volumes(kStrong);
  std::sort(volumes.begin(), volumes.end());
  EXPECT_EQ(volumes, (std::vector<int>{32, 100}));

  engine_->set_volume(-1);
  EXPECT_EQ(engine_->sample_volume(kStrong), 32) << "negative is refused";
  engine_->set_volume(64);
  EXPECT_EQ(engine_->sample_volume(kStrong), 64) << "the movie's loudest is not rescaled";
  // Values above 100 are capped for an effect, while 64 passes unchanged; for the music the same
  // 64 would become 100.
  engine_->set_volume(250);
  EXPECT_EQ(engine_->sample_volume(kStrong), 100);
  EXPECT_EQ(engine_->sample_volume(kRainbow), 100);
  EXPECT_EQ(engine_->music_volume(), 100);
}

TEST_F(AudioTest, MusicVolumeIsRescaledRoundingHalvesToEven) {
  start_from_run_folder();
  engine_->select_file(kMusic);
  // The music's volume is n * 100 / 64, kept within 0 to 100. 8 gives 12.5 and rounds to 12, 24
  // gives 37.5 and rounds to 38, 40 gives 62.5 and rounds to 62; 1 gives 1.5625, so 2.
  const std::vector<std::pair<int, int>> cases = {{32, 50}, {1, 2},   {8, 12},  {24, 38},   {40, 62},
                                                  {64, 100}, {0, 0}, {-7, 0}, {65, 100}, {100000, 100}};
  for (const auto& [n, expected] : cases) {
    engine_->set_volume(n);
    EXPECT_EQ(engine_->music_volume(), expected) << "SetVolume " << n;
  }
  EXPECT_EQ(engine_->sample_volume(kStrong), 100) << "the music's volume is its own";
}

TEST_F(AudioTest, SelectingAnythingElseClearsTheSelection) {
  start_from_run_folder();
  // Names must match a slot's bare file name exactly. The list tries an unknown name, the music in
  // the wrong case, an effect with its folder in front, and an empty name.
  for (const std::string& name : {std::string("nothing.ogg"), std::string("music.mo3"), std::string("Sounds/10_Strong.ogg"),
                                  std::string("")}) {
    // Selecting the music first in each round gives a surviving selection something to change:
    // volume 10 would then show up in music_volume().
    engine_->select_file(kMusic);
    engine_->select_file(name);
    engine_->set_volume(10);
    EXPECT_EQ(engine_->music_volume(), 100) << name;
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_EQ(engine_->sample_volume(kSoundSlots[slot]), 100) << name;
  }
}

// --- Music ---------------------------------------------------------------------------------------

TEST_F(AudioTest, PlayLoopThenSetTrackLoopsThatTrack) {
  start_from_run_folder();
  ASSERT_GE(engine_->music_order_count(), 6);
  engine_->set_track(2, kMusic);
  EXPECT_EQ(engine_->music_order(), 2);
  EXPECT_FALSE(engine_->music_playing()) << "SetTrack does not start the music";

  engine_->play_loop(kMusic);
  // PlayLoop moves to order 3 by itself and discards the track set before it. To loop another
  // track, set_track() must come after play_loop(), as in the next lines.
  EXPECT_EQ(engine_->music_order(), 3);
  EXPECT_TRUE(captions_.empty());
  engine_->set_track(0, kMusic);
  EXPECT_TRUE(engine_->music_playing());
  EXPECT_TRUE(engine_->music_looping());
  EXPECT_EQ(engine_->music_order(), 0);

  // Well past the end of track 0 the music still plays, has come back to a row it played before,
  // and never reached the start of another track.
  std::set<int> orders;
  std::set<std::pair<int, int>> rows_seen;
  std::pair<int, int> previous{engine_->music_order(), engine_->music_row()};
  bool wrapped = false;
  bool sound = false;
  int after_wrap = 0;
  run_music(600.0, [&](const std::vector<std::int16_t>& block) {
    const std::pair<int, int> now{engine_->music_order(), engine_->music_row()};
    orders.insert(now.first);
    sound = sound || std::any_of(block.begin(), block.end(), [](std::int16_t s) { return s != 0; });
    // A block is about 46 ms, so one row can span several blocks. A row is recorded only on
    // leaving it; meeting a recorded row again therefore means the music went back, not that it
    // lingered.
    if (now != previous) {
      wrapped = wrapped || rows_seen.count(now) > 0;
      rows_seen.insert(previous);
      previous = now;
    }
    // The counter runs only once the music has wrapped. It allows 200 blocks, about 9.3 seconds,
    // in which a wrong jump to another track could still show.
    return !wrapped || ++after_wrap < 200;  // a few seconds more into the second time round
  });
  EXPECT_TRUE(wrapped);
  EXPECT_TRUE(sound);
  EXPECT_TRUE(engine_->music_playing());
  // Order 3, where PlayLoop began, is among those forbidden: set_track(0) came before the first
  // recorded block.
  for (int other = 1; other <= 5; ++other) EXPECT_EQ(orders.count(other), 0u) << "track " << other << " reached";
}

TEST_F(AudioTest, TheMixerDrivesTheMusicOnceItPlays) {
  start_from_run_folder();
  const double before = engine_->music_seconds();
  // The test calls no render function itself, so only the device's callback could move the
  // position. The wait gives it time to do so wrongly.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(engine_->music_seconds(), before) << "silent until the first PlayLoop";

  engine_->play_loop(kMusic);
  engine_->set_track(0, kMusic);
  // Polling with a deadline lets a slow machine take up to three seconds, while a quick one moves
  // on at the first progress.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (engine_->music_seconds() <= before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(engine_->music_seconds(), before);
}

TEST_F(AudioTest, PauseStopsTheMusicAndPlayLoopRestartsIt) {
  start_from_run_folder();
  engine_->play_loop(kMusic);
  engine_->set_track(2, kMusic);
  engine_->pause(kMusic);
  EXPECT_FALSE(engine_->music_playing());
  // Pausing keeps the position. Blocks requested during the pause must be all zero and must not
  // advance the song.
  EXPECT_EQ(engine_->music_order(), 2);
  bool silent = true;
  run_music(0.5, [&](const std::vector<std::int16_t>& block) {
    silent = silent && std::all_of(block.begin(), block.end(), [](std::int16_t s) { return s == 0; });
    return true;
  });
  EXPECT_TRUE(silent);
  EXPECT_EQ(engine_->music_order(), 2);

  engine_->play_loop(kMusic);
  EXPECT_TRUE(engine_->music_playing());
  // PlayLoop after a pause does not resume at order 2 but starts again from order 3.
  EXPECT_EQ(engine_->music_order(), 3);

  engine_->stop(kMusic);
  EXPECT_FALSE(engine_->music_playing());
  engine_->stop(kMusic);  // twice: harmless
  EXPECT_FALSE(engine_->music_playing());
}

TEST_F(AudioTest, PlayRunsTheMusicOnceWithoutLooping) {
  start_from_run_folder();
  engine_->set_track(1, kMusic);
  engine_->play(kMusic);
  EXPECT_TRUE(engine_->music_playing());
  EXPECT_FALSE(engine_->music_looping());
  EXPECT_EQ(engine_->music_order(), 1) << "Play carries on from where the music stands";
  std::set<int> orders;
  // The 600 seconds are just an upper limit: the run stops at the first block after which the
  // music has ended. Were it looping, the limit would be reached and the next check would fail.
  run_music(600.0, [&](const std::vector<std::int16_t>&) {
    orders.insert(engine_->music_order());
    return engine_->music_playing();
  });
  EXPECT_FALSE(engine_->music_playing()) << "track 1 ends instead of looping";
  for (int other : {0, 2, 3, 4, 5}) EXPECT_EQ(orders.count(other), 0u) << "track " << other << " reached";

  engine_->play_restart(kMusic);
  EXPECT_TRUE(engine_->music_playing());
  EXPECT_FALSE(engine_->music_looping());
  // PlayRestart goes back to order 0, where Play would have carried on from the current position.
  EXPECT_EQ(engine_->music_order(), 0);
}

TEST_F(AudioTest, SetTrackAndPlayLoopOfOtherNames) {
  start_from_run_folder();
  engine_->set_track(4, kMusic);
  // One position lies below the module's range and one far above it. Both are ignored, leaving the
  // 4 set before.
  for (int bad : {-1, 100000}) {
    engine_->set_track(bad, kMusic);
    EXPECT_EQ(engine_->music_order(), 4) << "position " << bad << " is outside the module";
  }
  // SetTrack concerns the music alone: naming an effect or an unknown file neither moves the music
  // nor starts a sound.
  engine_->set_track(1, kStrong);
  engine_->set_track(1, "nothing.ogg");
  EXPECT_EQ(engine_->music_order(), 4);
  EXPECT_EQ(engine_->playing_channels(kStrong), 0);

  engine_->play_loop("nothing.ogg");
  EXPECT_EQ(captions_, std::vector<std::string>{std::to_string(kAudioErrorNoSound)});
  EXPECT_FALSE(engine_->music_playing());
  engine_->play_loop(kStrong);  // a sample loops on a channel of its own until stopped
  EXPECT_EQ(engine_->playing_channels(kStrong), 1);
  engine_->stop(kStrong);
  EXPECT_EQ(engine_->playing_channels(kStrong), 0);
  // The one caption is from the unknown name; looping the effect succeeded and added none.
  EXPECT_EQ(captions_.size(), 1u);
}

TEST_F(AudioTest, ReleaseFreesEverythingAndLeavesCommandsHarmless) {
  start_from_run_folder();
  engine_->play_loop(kMusic);
  engine_->play(kStrong);
  engine_->release();
  EXPECT_FALSE(engine_->device_open());
  EXPECT_FALSE(engine_->music_playing());
  for (int slot = 0; slot < kSlots; ++slot) EXPECT_FALSE(engine_->slot_loaded(slot));
  // After the release, commands find no device and empty slots and must simply return, and a
  // second release must do no harm.
  engine_->play(kStrong);
  engine_->stop(kStrong);
  engine_->play_loop(kMusic);
  engine_->release();
  EXPECT_EQ(engine_->playing_channels(kStrong), 0);
  // WithoutDeviceEverythingIsSilentAndPlayLoopShowsItsCode relies on this: it requires SDL's audio
  // part to be shut down when it begins.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the engine hands SDL's audio back";
}

// The module player alone, with no device racing it, so its output can be compared exactly.
TEST(AudioModulePlayerTest, VolumeScalesTheRenderedMusic) {
  const std::vector<std::uint8_t> bytes = read_bytes(kRunDir / relative_path(0));
  ModulePlayer full;
  ModulePlayer half;
  std::string error;
  ASSERT_TRUE(full.open(bytes, error)) << error;
  ASSERT_TRUE(half.open(bytes, error)) << error;
  half.set_volume(50);
  full.restart(true);
  half.restart(true);
  // One second of stereo, two samples per frame; render() is given the count in frames.
  std::vector<std::int16_t> a(2 * 44100);
  std::vector<std::int16_t> b(a.size());
  full.render(a.data(), 44100);
  half.render(b.data(), 44100);
  int loud = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Integer division truncates toward zero, so 301 becomes 150 and -3 becomes -1. The match is
    // exact because both players decode the same bytes from the same start.
    ASSERT_EQ(b[i], a[i] * 50 / 100) << "sample " << i;
    // Without loud samples the comparison could pass on silence, where zero equals half of zero.
    if (std::abs(a[i]) > 1000) ++loud;
  }
  EXPECT_GT(loud, 0) << "the first second of the music is not silent";
}

// The mixer asks for small blocks; the player renders further ahead and serves them from there.
// What comes out is the song, frame for frame: nothing dropped, doubled or cut off at its end,
// across a pause, and from a new position at once.
TEST(AudioModulePlayerTest, TheMixersBlocksMakeUpTheSongFrameForFrame) {
  const std::vector<std::uint8_t> bytes = read_bytes(kRunDir / relative_path(0));
  // The song as libopenmpt renders it from `order`, once through, read as the player reads it
  // (its output depends a little on the size of the reads: by rounding, after some seconds).
  auto song = [&](int order) {
    std::ostringstream log;
    // Dither adds random noise to the samples, which would spoil an exact comparison, so it is
    // turned off here.
    openmpt::module m(bytes, log, std::map<std::string, std::string>{{"dither", "0"}});
    m.set_repeat_count(0);
    m.set_position_order_row(order, 0);
    std::vector<std::int16_t> all, part(2 * ModulePlayer::kAheadFrames);
    // The read returns the number of frames rendered and 0 at the song's end, which ends the loop.
    // Each frame is two samples, hence 2 * n.
    while (const std::size_t n = m.read_interleaved_stereo(44100, ModulePlayer::kAheadFrames, part.data())) {
      all.insert(all.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(2 * n));
    }
    return all;
  };
  const std::vector<std::int16_t> whole = song(0);
  ASSERT_GT(whole.size(), 2u * 10 * 44100);
  // The sizes cover an ordinary mixer block, an odd one, and one 7 frames larger than the
  // read-ahead, which a single refill cannot satisfy.
  for (const std::size_t block : {std::size_t{1024}, std::size_t{333}, ModulePlayer::kAheadFrames + 7}) {
    SCOPED_TRACE(block);
    ModulePlayer player;
    std::string error;
    ASSERT_TRUE(player.open(bytes, error)) << error;
    player.restart(false);
    std::vector<std::int16_t> heard, part(2 * block);
    // While paused, playing() is false, so the k <= 53 part carries the loop over the pause. The
    // cap on k stops a player that does not finish.
    for (int k = 0; (k <= 53 || player.playing()) && k < 100000; ++k) {
      if (k == 50) player.pause();
      if (k == 53) player.play(false);
      player.render(part.data(), block);
      // Blocks 50 to 52 fall in the pause and are left out. Block 53 must then continue with the
      // frame right after block 49, or the comparison with the whole song fails.
      if (k < 50 || k >= 53) heard.insert(heard.end(), part.begin(), part.end());
    }
    EXPECT_FALSE(player.playing());
    // The last block ends in silence after the song's last frame.
    ASSERT_GE(heard.size(), whole.size());
    // The surplus is less than one block, so the player has to report its end with the block that
    // holds the last frame, not a block later.
    ASSERT_LT(heard.size(), whole.size() + 2 * block);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), heard.begin()));
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(whole.size()), heard.end(),
                            [](std::int16_t s) { return s == 0; }));
    // A new position is heard from the next block on, whatever was rendered ahead.
    player.restart(false);
    // This block makes the player render ahead from order 0, leaving old frames that move_to() has
    // to discard.
    player.render(part.data(), block);
    ASSERT_TRUE(player.move_to(3));
    player.render(part.data(), block);
    const std::vector<std::int16_t> third = song(3);
    ASSERT_GE(third.size(), part.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), third.begin()));
  }
}

TEST(AudioModulePlayerTest, RefusesWhatIsNotAModule) {
  ModulePlayer player;
  std::string error;
  EXPECT_FALSE(player.open({'n', 'o', 'p', 'e'}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(player.loaded());
  player.play(true);
  // The buffer starts filled with 7, so the check passes only if render() writes silence itself,
  // even with no module loaded.
  std::vector<std::int16_t> block(256, 7);
  player.render(block.data(), 128);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
