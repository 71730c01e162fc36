// AudioEngine: plays the movie's sound effects (SDL2_mixer) and its music module (libopenmpt) on its commands.
#include "host/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace orvik::host {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for snappy effects
constexpr int kFirstChannels = 16;
constexpr int kSampleFullVolume = 100;
constexpr int kMusicSlot = 0;

// Our volumes run 0..100; the mixer's channel volume runs 0..MIX_MAX_VOLUME (128). The steps are
// wider than one of ours, so the mapping round-trips exactly.
int to_mixer_volume(int volume) { return (volume * MIX_MAX_VOLUME + 50) / 100; }
int from_mixer_volume(int volume) { return (volume * 100 + MIX_MAX_VOLUME / 2) / MIX_MAX_VOLUME; }

// The movie's 0..64 music volume on our 0..100 scale: n × 100 ÷ 64 to the nearest integer, halves
// to the even neighbour (8 gives 12, 24 gives 38). Out-of-range input is clamped first, so a
// negative value mutes and anything above 64 is full volume.
int music_volume_from_movie(int n) {
  n = std::clamp(n, 0, 64);
  const int whole = n * 100 / 64;
  const int rest = n * 100 % 64;
  if (2 * rest > 64 || (2 * rest == 64 && whole % 2 == 1)) return whole + 1;
  return whole;
}

void SDLCALL music_hook(void* player, Uint8* stream, int len) {
  // The device is opened as signed 16-bit stereo, so one frame is four bytes.
  static_cast<ModulePlayer*>(player)->render(reinterpret_cast<std::int16_t*>(stream),
                                             static_cast<std::size_t>(len) / (2 * sizeof(std::int16_t)));
}

bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "read error";
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> default_audio_folders() {
  std::vector<std::string> folders{""};
  if (char* base = SDL_GetBasePath()) {
    folders.emplace_back(base);
    // An installed game: <prefix>/bin/orvik with its data in <prefix>/share/orvik/.
    folders.emplace_back(std::string(base) + ORVIK_DATA_REL);
    SDL_free(base);
  }
  for (const char* system : {ORVIK_DATA_DIR, "/usr/share/orvik/", "/usr/local/share/orvik/"}) {
    if (std::find(folders.begin(), folders.end(), system) == folders.end()) folders.emplace_back(system);
  }
  return folders;
}

AudioEngine::AudioEngine(std::vector<std::string> folders) : folders_(std::move(folders)) {
  sample_volumes_.fill(kSampleFullVolume);
}

AudioEngine::~AudioEngine() { release(); }

void AudioEngine::start(SetCaption set_caption) {
  if (started_) return;
  started_ = true;
  set_caption_ = std::move(set_caption);

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    std::cerr << "orvik: audio: no audio driver: " << SDL_GetError() << "; playing without sound\n";
    report("????");
    return;
  }
  sdl_audio_ = true;
  // Signed 16-bit stereo is fixed (the music hook writes it); only the rate may follow the device.
  if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) < 0) {
    std::cerr << "orvik: audio: cannot open the audio device: " << Mix_GetError() << "; playing without sound\n";
    report("????");
    return;
  }
  device_open_ = true;
  int rate = kOutputRate;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  music_.set_sample_rate(rate);
  Mix_AllocateChannels(kFirstChannels);

  // One unit: the first file that fails ends the load and leaves its slot and all later ones empty.
  if (const std::string music = std::string(kMusicFolder) + std::string(kSoundSlots[kMusicSlot]); !load_music(music)) {
    failed_file_ = music;
    report("????");
    return;
  }
  for (int slot = 1; slot < static_cast<int>(kSoundSlots.size()); ++slot) {
    if (const std::string sample = std::string(kSoundsFolder) + std::string(kSoundSlots[slot]);
        !load_sample(slot, sample)) {
      failed_file_ = sample;
      report("????");
      return;
    }
  }
}

std::string AudioEngine::find_file(const std::string& relative) const {
  for (const std::string& folder : folders_) {
    std::string path = folder + relative;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::string AudioEngine::not_found() const {
  std::string text = "not found in";
  for (const std::string& folder : folders_) text += " '" + (folder.empty() ? std::string("./") : folder) + "'";
  return text;
}

bool AudioEngine::load_music(const std::string& relative) {
  const std::string path = find_file(relative);
  std::string error = not_found();
  std::vector<std::uint8_t> bytes;
  if (!path.empty() && read_whole_file(path, bytes, error) && music_.open(bytes, error)) {
    music_loaded_ = true;
    Mix_HookMusic(music_hook, &music_);
    return true;
  }
  std::cerr << "orvik: audio: " << (path.empty() ? relative : path) << ": " << error << "\n";
  return false;
}

bool AudioEngine::load_sample(int slot, const std::string& relative) {
  const std::string path = find_file(relative);
  if (path.empty()) {
    std::cerr << "orvik: audio: " << relative << ": " << not_found() << "\n";
    return false;
  }
  chunks_[slot] = Mix_LoadWAV(path.c_str());
  if (!chunks_[slot]) {
    std::cerr << "orvik: audio: " << path << ": " << Mix_GetError() << "\n";
    return false;
  }
  return true;
}

void AudioEngine::release() {
  if (!started_) return;
  started_ = false;
  if (device_open_) {
    // Unhooking takes the mixer's lock, so once it returns the audio thread is out of the module.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
  }
  music_.close();
  music_loaded_ = false;
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  if (device_open_) Mix_CloseAudio();
  device_open_ = false;
  if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdl_audio_ = false;
  music_selected_ = false;
  selected_sample_ = 0;
}

void AudioEngine::report(const std::string& caption) {
  if (set_caption_) set_caption_(caption);
}

void AudioEngine::show_error(int code) { report(std::to_string(code)); }

int AudioEngine::slot_of(std::string_view file) {
  for (std::size_t i = 0; i < kSoundSlots.size(); ++i) {
    if (kSoundSlots[i] == file) return static_cast<int>(i);
  }
  return -1;
}

int AudioEngine::sample_slot(std::string_view file) const {
  const int slot = slot_of(file);
  return slot > kMusicSlot && chunks_[slot] ? slot : 0;
}

bool AudioEngine::is_music(std::string_view file) const {
  return music_loaded_ && file == kSoundSlots[kMusicSlot];
}

bool AudioEngine::slot_loaded(int slot) const {
  if (slot == kMusicSlot) return music_loaded_;
  return slot > 0 && slot < static_cast<int>(kSoundSlots.size()) && chunks_[slot] != nullptr;
}

void AudioEngine::select_file(const std::string& file) {
  // Selecting a name whose file did not load selects nothing, so a later SetVolume is void.
  music_selected_ = is_music(file);
  selected_sample_ = music_selected_ ? 0 : sample_slot(file);
}

void AudioEngine::set_volume(int n) {
  if (music_selected_) {
    music_.set_volume(music_volume_from_movie(n));
  } else if (selected_sample_ != 0) {
    // A sample takes the movie's number as it is, so the movie's loudest (64) is 64 of 100.
    // Negative numbers are refused; above 100 is held at 100.
    if (n < 0) return;
    sample_volumes_[selected_sample_] = std::min(n, kSampleFullVolume);
  }
}

void AudioEngine::start_sample(int slot, bool loop) {
  // Every Play gets a channel of its own so effects overlap; when all are busy the mixer grows.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    const int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(std::max(kFirstChannels, 2 * count));
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) {
    std::cerr << "orvik: audio: no free mixer channel for " << kSoundSlots[slot] << "\n";
    return;
  }
  // The volume goes on the channel before the sound starts, so the sample's default applies to
  // this sound alone and sounds already playing keep theirs.
  Mix_Volume(channel, to_mixer_volume(sample_volumes_[slot]));
  if (Mix_PlayChannel(channel, chunks_[slot], loop ? -1 : 0) < 0) {
    std::cerr << "orvik: audio: cannot play " << kSoundSlots[slot] << ": " << Mix_GetError() << "\n";
  }
}

void AudioEngine::play(const std::string& file) {
  if (is_music(file)) {
    // Carries on from where the music stands (the start, at first), playing through once.
    music_.play(false);
  } else if (const int slot = sample_slot(file)) {
    start_sample(slot, false);
  }
}

void AudioEngine::play_restart(const std::string& file) {
  if (is_music(file)) {
    music_.restart(false);
  } else if (const int slot = sample_slot(file)) {
    start_sample(slot, false);  // a fresh channel always starts at the beginning
  }
}

void AudioEngine::set_track(int position, const std::string& file) {
  // Only the music has positions worth moving to; a position outside the order list is ignored.
  if (is_music(file)) music_.move_to(position);
}

void AudioEngine::play_loop(const std::string& file) {
  if (!device_open_) return show_error(kAudioErrorNoDevice);
  if (is_music(file)) {
    music_.restart(true);
    // Track 3 is where the music waits until the movie's next SetTrack picks the real one.
    if (!music_.move_to(3)) show_error(kAudioErrorBadPosition);
  } else if (const int slot = sample_slot(file)) {
    start_sample(slot, true);  // position 3 of a fresh sample is its start: nothing to move
  } else {
    show_error(kAudioErrorNoSound);
  }
}

void AudioEngine::stop(const std::string& file) {
  if (is_music(file)) {
    // Silences the music at once and keeps its position; a later Play carries on from there.
    music_.pause();
    return;
  }
  Mix_Chunk* chunk = chunks_[sample_slot(file)];
  if (!chunk) return;
  const int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
  }
}

void AudioEngine::pause(const std::string& file) {
  // Pausing a sample would pause a fresh channel nobody hears; only the music can be paused.
  if (is_music(file)) music_.pause();
}

int AudioEngine::sample_volume(std::string_view file) const {
  const int slot = sample_slot(file);
  return slot ? sample_volumes_[slot] : -1;
}

int AudioEngine::playing_channels(std::string_view file) const { return static_cast<int>(channel_volumes(file).size()); }

std::vector<int> AudioEngine::channel_volumes(std::string_view file) const {
  std::vector<int> volumes;
  Mix_Chunk* chunk = chunks_[sample_slot(file)];
  if (!chunk || !device_open_) return volumes;
  const int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
      volumes.push_back(from_mixer_volume(Mix_Volume(channel, -1)));
    }
  }
  return volumes;
}

int AudioEngine::allocated_channels() const { return device_open_ ? Mix_AllocateChannels(-1) : 0; }

}  // namespace orvik::host
