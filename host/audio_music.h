// ModulePlayer: the music module, rendered by libopenmpt on the audio thread and steered from the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace openmpt {
class module;
}

namespace orvik::host {

// libopenmpt is not thread-safe, so every touch of the module, from the mixer's music hook or from
// the UI thread, goes through one mutex. The lock is only ever held for one render call or one
// quick setter, never around a call into SDL_mixer (the mixer holds its own lock while it calls us).
class ModulePlayer {
 public:
  ModulePlayer();
  ~ModulePlayer();
  ModulePlayer(const ModulePlayer&) = delete;
  ModulePlayer& operator=(const ModulePlayer&) = delete;

  // Opens the module from the whole file's bytes, set to loop, stopped, at order 0. On failure
  // returns false with the reason in `error` and keeps no module.
  bool open(const std::vector<std::uint8_t>& bytes, std::string& error);
  bool loaded() const;
  // Drops the module; render() plays silence from then on.
  void close();

  // Output rate of render(); set once the mixer has told us what the device runs at.
  void set_sample_rate(int rate);

  // Continue from the current position; `loop` decides whether the song end wraps around. A
  // module that has played to its end starts again from the top.
  void play(bool loop);
  // From order 0, row 0.
  void restart(bool loop);
  void pause();
  // Moves to the start of an order position without starting or stopping playback. False when
  // the position lies outside the order list (the position then stays where it was).
  bool move_to(int order);

  // 0..100, applied as a linear gain from the next rendered frame on.
  void set_volume(int volume);
  int volume() const;
  bool playing() const;
  bool looping() const;
  // Current order position, or -1 without a module.
  int order() const;
  int row() const;
  int order_count() const;
  // Song position in seconds; it moves only while something renders.
  double position_seconds() const;

  // Fills `frames` interleaved stereo frames with the music (silence while stopped); this is what
  // the mixer's music hook calls. When a non-looping song ends, the rest is silence.
  void render(std::int16_t* stereo, std::size_t frames);

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<openmpt::module> module_;
  int rate_ = 44100;
  int volume_ = 100;
  bool playing_ = false;
  bool looping_ = true;
  bool ended_ = false;
};

}  // namespace orvik::host
