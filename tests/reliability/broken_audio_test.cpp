// The whole game on missing or broken sound files: it starts, goes through the menus into an
// adventure and answers a shot, silent where its files failed and "????" on the caption.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "art/art_files.h"
#include "host/audio.h"
#include "host/game_host.h"
#include "movie/movie.h"
#include "render/renderer.h"

namespace fs = std::filesystem;
using namespace orvik;

namespace {

const fs::path kRunDir = ORVIK_RUN_DIR;
constexpr int kSlots = static_cast<int>(host::kSoundSlots.size());

std::string relative_path(int slot) {
  return std::string(slot == 0 ? host::kMusicFolder : host::kSoundsFolder) + std::string(host::kSoundSlots[slot]);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct NoWindow : host::Display {
  void show_windowed() override {}
  void show_fullscreen() override {}
  void minimise() override {}
  void restore() override {}
};

// One way of spoiling a copy of the game's audio folder, and what the game must then do.
struct Spoiled {
  const char* name;
  std::function<void(const fs::path& folder)> spoil;
  std::vector<std::string> captions;  // "????" after loading; PlayLoop adds its error code
  bool music;           // the music plays
  int first_lost_slot;  // this sound and all later ones are silent
  const char* notice;   // what the main screen tells the player ("" for nothing)
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Spoiled& spoiled, std::ostream* out) { *out << spoiled.name; }

class BrokenAudioTest : public ::testing::TestWithParam<Spoiled> {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = fs::temp_directory_path() / ("orvik-broken-audio-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Music");
    fs::create_directories(folder_ / "Sounds");
    for (int slot = 0; slot < kSlots; ++slot) fs::copy_file(kRunDir / relative_path(slot), folder_ / relative_path(slot));
    GetParam().spoil(folder_);

    host::GameHost::Options options;
    options.store_path = (folder_ / "store.sqlite").string();
    options.audio_folders = {folder_.string() + "/"};
    options.set_caption = [this](const std::string& caption) { captions_.push_back(caption); };
    options.on_command = [this](const std::string& command, const std::string& arg) {
      commands_.push_back(command + " " + arg);
    };
    host_ = std::make_unique<host::GameHost>(std::move(options), display_, [this](rt::Stage& stage) {
      renderer_.provide_art_bounds(stage);
      movie::build_movie(stage);
    });
  }
  void TearDown() override {
    host_.reset();
    fs::remove_all(folder_);
  }

  // Ticks the game, noting after each tick which sounds are audible.
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      host_->stage().tick();
      host_->window().timer_tick(display_);
      for (int slot = 1; slot < kSlots; ++slot) {
        if (host_->audio().playing_channels(host::kSoundSlots[slot]) > 0) heard_.insert(slot);
      }
    }
  }
  void click(double x, double y) {
    host_->stage().push_input(rt::InputEvent::move(x, y));
    host_->stage().push_input(rt::InputEvent::down(x, y));
    host_->stage().push_input(rt::InputEvent::up(x, y));
  }
  // From the logos to a running adventure, as a new player: name, OK, play, adventure, new
  // game, the map's play button, the start panel's OK.
  void start_adventure() {
    tick(185);
    host_->stage().push_input(rt::InputEvent::typed("Игрок"));
    tick(2);
    for (const auto& [y, wait] : {std::pair{337, 3}, {264, 3}, {266, 3}, {342, 30}, {570, 40}, {375, 300}}) {
      click(400, y);
      tick(wait);
    }
  }

  fs::path folder_;
  NoWindow display_;
  render::ArtCache art_{art::art_files()};
  render::Renderer renderer_{art_};
  std::unique_ptr<host::GameHost> host_;
  std::vector<std::string> captions_, commands_;
  std::set<int> heard_;
};

TEST_P(BrokenAudioTest, GamePlaysOnSilentWhereItsFilesFailed) {
  const Spoiled& spoiled = GetParam();
  start_adventure();
  ASSERT_NE(host_->stage().root().child_ptr("game"), nullptr) << "the adventure did not start";
  EXPECT_EQ(host_->audio().music_playing(), spoiled.music);

  // A shot into the board: the game answers it with its sounds.
  const size_t before = commands_.size();
  click(300, 300);
  tick(100);
  EXPECT_NE(std::find(commands_.begin() + static_cast<long>(before), commands_.end(), "Play 03_sbivanie_2.ogg"),
            commands_.end())
      << "the shot went unanswered";

  EXPECT_EQ(captions_, spoiled.captions);
  // Full screen hides the caption: the main screen says it too.
  const rt::Value notice = host_->stage().var("sound_notice");
  EXPECT_EQ(notice.is_unset() ? "" : notice.text(), spoiled.notice);
  for (int slot : heard_) EXPECT_LT(slot, spoiled.first_lost_slot) << host::kSoundSlots[slot] << " was heard";
  // Sounds before the broken file still play (the game's first sounds are all below slot 22).
  EXPECT_EQ(!heard_.empty(), spoiled.first_lost_slot > 1);

  // A minute of whatever module loaded, rendered as the mixer's hook does: the song moves on.
  const double at = host_->audio().music_seconds();
  std::vector<std::int16_t> block(2 * 4096);
  for (int i = 0; i < 650; ++i) host_->audio().render_music(block.data(), 4096);
  EXPECT_EQ(host_->audio().music_seconds() != at, spoiled.music);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, BrokenAudioTest,
    ::testing::Values(
        Spoiled{"AllInPlace", [](const fs::path&) {}, {}, true, kSlots, ""},
        Spoiled{"NoSoundsFolder", [](const fs::path& f) { fs::remove_all(f / "Sounds"); }, {"????"}, true, 1,
                "Звуки не играют (только музыка): не загружен файл Sounds/03_sbivanie_2.ogg"},
        Spoiled{"GarbageEffect",
                [](const fs::path& f) { write_file(f / "Sounds/16_Go.ogg", "OggS but not really"); }, {"????"}, true, 22,
                "Часть звуков не играет: не загружен файл Sounds/16_Go.ogg"},
        Spoiled{"GarbageMusic", [](const fs::path& f) { write_file(f / "Music/Music.mo3", std::string(4096, '\x7f')); },
                {"????", "2"}, false, 1, "Игра идёт без звука: не загружен файл Music/Music.mo3"},
        // libopenmpt makes what it can of a cut-off module; the game plays that.
        Spoiled{"CutOffMusic",
                [](const fs::path& f) {
                  const std::string whole = read_file(f / "Music/Music.mo3");
                  write_file(f / "Music/Music.mo3", whole.substr(0, whole.size() / 3));
                },
                {}, true, kSlots, ""}),
    [](const ::testing::TestParamInfo<Spoiled>& param) { return std::string(param.param.name); });

}  // namespace
