// ModulePlayer: the music module, rendered by libopenmpt on the audio thread and steered from the UI thread.
#include "host/audio_music.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include <libopenmpt/libopenmpt.hpp>

namespace orvik::host {

ModulePlayer::ModulePlayer() : ahead_(2 * kAheadFrames) {}
ModulePlayer::~ModulePlayer() = default;

bool ModulePlayer::open(const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::unique_ptr<openmpt::module> module;
  try {
    // libopenmpt chats about odd module details on its log; we only care whether it opened.
    // No dither: the output is then a pure function of the song, and the volume gain below works
    // on clean samples.
    std::ostringstream log;
    module = std::make_unique<openmpt::module>(bytes, log, std::map<std::string, std::string>{{"dither", "0"}});
    module->set_repeat_count(-1);
    module->set_position_order_row(0, 0);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  std::lock_guard lock(mutex_);
  module_ = std::move(module);
  playing_ = false;
  looping_ = true;
  ended_ = false;
  drop_ahead();
  return true;
}

bool ModulePlayer::loaded() const {
  std::lock_guard lock(mutex_);
  return module_ != nullptr;
}

void ModulePlayer::close() {
  std::lock_guard lock(mutex_);
  module_.reset();
  playing_ = false;
  ended_ = false;
  drop_ahead();
}

void ModulePlayer::set_sample_rate(int rate) {
  std::lock_guard lock(mutex_);
  if (rate > 0 && rate != rate_) {
    rate_ = rate;
    drop_ahead();
  }
}

void ModulePlayer::play(bool loop) {
  std::lock_guard lock(mutex_);
  if (!module_) return;
  if (ended_) module_->set_position_order_row(0, 0);
  // What is ahead was rendered with the old looping (it may hold the song's end): render again.
  if (ended_ || loop != looping_) drop_ahead();
  ended_ = false;
  looping_ = loop;
  module_->set_repeat_count(loop ? -1 : 0);
  playing_ = true;
}

void ModulePlayer::restart(bool loop) {
  std::lock_guard lock(mutex_);
  if (!module_) return;
  module_->set_position_order_row(0, 0);
  ended_ = false;
  drop_ahead();
  looping_ = loop;
  module_->set_repeat_count(loop ? -1 : 0);
  playing_ = true;
}

void ModulePlayer::pause() {
  std::lock_guard lock(mutex_);
  playing_ = false;
}

bool ModulePlayer::move_to(int order) {
  std::lock_guard lock(mutex_);
  if (!module_ || order < 0 || order >= module_->get_num_orders()) return false;
  module_->set_position_order_row(order, 0);
  ended_ = false;
  drop_ahead();
  return true;
}

void ModulePlayer::set_volume(int volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume, 0, 100);
}

int ModulePlayer::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

bool ModulePlayer::playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

bool ModulePlayer::looping() const {
  std::lock_guard lock(mutex_);
  return looping_;
}

int ModulePlayer::order() const {
  std::lock_guard lock(mutex_);
  return module_ ? module_->get_current_order() : -1;
}

int ModulePlayer::row() const {
  std::lock_guard lock(mutex_);
  return module_ ? module_->get_current_row() : -1;
}

int ModulePlayer::order_count() const {
  std::lock_guard lock(mutex_);
  return module_ ? module_->get_num_orders() : 0;
}

double ModulePlayer::position_seconds() const {
  std::lock_guard lock(mutex_);
  return module_ ? module_->get_position_seconds() : 0.0;
}

void ModulePlayer::render(std::int16_t* stereo, std::size_t frames) {
  std::size_t done = 0;
  {
    std::lock_guard lock(mutex_);
    if (module_ && playing_) {
      while (done < frames) {
        if (ahead_at_ == ahead_end_ && !tail_) render_ahead();
        if (ahead_at_ == ahead_end_) {
          // A non-looping song has played to its last frame.
          playing_ = false;
          ended_ = true;
          tail_ = false;
          break;
        }
        const std::size_t n = std::min(frames - done, ahead_end_ - ahead_at_);
        std::memcpy(stereo + 2 * done, ahead_.data() + 2 * ahead_at_, n * 2 * sizeof(std::int16_t));
        ahead_at_ += n;
        done += n;
      }
      if (volume_ < 100) {
        for (std::size_t i = 0; i < 2 * done; ++i) stereo[i] = static_cast<std::int16_t>(stereo[i] * volume_ / 100);
      }
    }
  }
  if (done < frames) std::memset(stereo + 2 * done, 0, (frames - done) * 2 * sizeof(std::int16_t));
}

void ModulePlayer::render_ahead() {
  ahead_at_ = ahead_end_ = 0;
  // read() may return fewer frames than asked only at the song end; keep asking until then.
  while (ahead_end_ < kAheadFrames) {
    const std::size_t got = module_->read_interleaved_stereo(rate_, kAheadFrames - ahead_end_, ahead_.data() + 2 * ahead_end_);
    if (got == 0) {
      tail_ = true;
      break;
    }
    ahead_end_ += got;
  }
}

void ModulePlayer::drop_ahead() {
  ahead_at_ = ahead_end_ = 0;
  tail_ = false;
}

}  // namespace orvik::host
