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

  // The music is rendered this many frames ahead at a time (about 370 ms at 44.1 kHz), and the
  // mixer's small blocks (23 ms) are served from it: woken every 23 ms, libopenmpt takes its
  // time again to find its place (its tables out of the processor's caches), so a second of this
  // music took 9.4 ms of CPU time read in the mixer's blocks of 1024 frames, 4.9 ms in blocks of
  // 4096 and 3.5 ms in blocks of this size (3.3 ms read all at once). The position reported is
  // that of the music rendered so far; a change of position, of looping or of rate drops what is
  // ahead, a pause keeps it, and the volume applies to each block as it is served: nothing the
  // movie asks for waits for what is ahead.
  static constexpr std::size_t kAheadFrames = 16384;

 private:
  // Renders the next kAheadFrames (fewer at a non-looping song's end) into `ahead_`.
  void render_ahead();
  void drop_ahead();

  mutable std::mutex mutex_;
  std::unique_ptr<openmpt::module> module_;
  int rate_ = 44100;
  int volume_ = 100;
  bool playing_ = false;
  bool looping_ = true;
  bool ended_ = false;
  // Music rendered and not yet handed to the mixer: frames [ahead_at_, ahead_end_) of `ahead_`,
  // which holds the song's last frames when `tail_`.
  std::vector<std::int16_t> ahead_;
  std::size_t ahead_at_ = 0, ahead_end_ = 0;
  bool tail_ = false;
};

}  // namespace orvik::host
