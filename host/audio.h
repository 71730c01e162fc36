// AudioEngine: plays the movie's sound effects (SDL2_mixer) and its music module (libopenmpt) on its commands.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio_commands.h"
#include "host/audio_music.h"
#include "host/sound_files.h"

struct Mix_Chunk;

namespace orvik::host {

// Where "Music/..." and "Sounds/..." are looked for, first match wins, file by file: the current
// folder (""), the executable's folder, then the installed data folders. Each entry is a prefix,
// so it ends in "/" unless it is "".
std::vector<std::string> default_audio_folders();

// Codes PlayLoop writes into the caption when it cannot start its sound and move it to position 3.
inline constexpr int kAudioErrorNoDevice = 1;     // the audio device never opened
inline constexpr int kAudioErrorNoSound = 2;      // the name is not in the slot table, or its file did not load
inline constexpr int kAudioErrorBadPosition = 3;  // the module has no order position 3

class AudioEngine : public AudioCommands {
 public:
  using SetCaption = std::function<void(const std::string&)>;

  explicit AudioEngine(std::vector<std::string> folders = default_audio_folders());
  ~AudioEngine() override;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the audio device and loads the slot table in order. Every failure shows "????" through
  // `set_caption` and one line on stderr; the game goes on, with the failed slot and all later
  // ones silent. Call once.
  void start(SetCaption set_caption);
  // Stops everything, frees the music and the samples and closes the device. The destructor does
  // the same; calling it twice is harmless.
  void release();

  void select_file(const std::string& file) override;
  void set_volume(int n) override;
  void play(const std::string& file) override;
  void play_restart(const std::string& file) override;
  void set_track(int position, const std::string& file) override;
  void play_loop(const std::string& file) override;
  void stop(const std::string& file) override;
  void pause(const std::string& file) override;

  // Read-outs, for tests and diagnostics.
  bool device_open() const { return device_open_; }
  // The first file start() could not load ("Music/..." or "Sounds/..."); empty when all loaded.
  const std::string& failed_file() const { return failed_file_; }
  bool slot_loaded(int slot) const;
  int music_volume() const { return music_.volume(); }  // 0..100
  bool music_playing() const { return music_.playing(); }
  bool music_looping() const { return music_.looping(); }
  int music_order() const { return music_.order(); }
  int music_row() const { return music_.row(); }
  int music_order_count() const { return music_.order_count(); }
  double music_seconds() const { return music_.position_seconds(); }
  // Volume (0..100) the sample's next Play starts at; -1 for a name that is not a loaded sample.
  int sample_volume(std::string_view file) const;
  // Channels playing the sample right now, and their volumes on the 0..100 scale.
  int playing_channels(std::string_view file) const;
  std::vector<int> channel_volumes(std::string_view file) const;
  int allocated_channels() const;
  // Renders music the way the mixer's hook does, advancing the module; lets tests run the music
  // faster than real time.
  void render_music(std::int16_t* stereo, std::size_t frames) { music_.render(stereo, frames); }

 private:
  // Slot index of a file name, or -1 when it is not in the table.
  static int slot_of(std::string_view file);
  // Loaded sample slot (1..29) for a name, or 0.
  int sample_slot(std::string_view file) const;
  bool is_music(std::string_view file) const;
  std::string find_file(const std::string& relative) const;
  std::string not_found() const;
  bool load_music(const std::string& relative);
  bool load_sample(int slot, const std::string& relative);
  void start_sample(int slot, bool loop);
  void show_error(int code);
  void report(const std::string& text);

  std::vector<std::string> folders_;
  SetCaption set_caption_;
  bool started_ = false;
  bool sdl_audio_ = false;    // we hold a reference on SDL's audio subsystem
  bool device_open_ = false;  // Mix_OpenAudio succeeded
  bool music_loaded_ = false;
  std::string failed_file_;
  std::array<Mix_Chunk*, kSoundSlots.size()> chunks_{};  // slot 0 unused: the music lives in music_
  std::array<int, kSoundSlots.size()> sample_volumes_{};
  bool music_selected_ = false;
  int selected_sample_ = 0;
  ModulePlayer music_;
};

}  // namespace orvik::host
