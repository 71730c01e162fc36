// Ticker: a job that runs once a tick on a clip of its own, from the tick after it starts (as a
// tween does), called with the tick number from 1 until it returns false; then its clip goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace orvik::game {

class Ticker : public rt::Clip {
 public:
  Ticker(std::function<bool(int)> step, uint64_t born) : step_(std::move(step)), born_(born) {
    on_enter_frame = [this] {
      if (!stage() || stage()->ticks() <= born_) return;
      if (!step_(++n_)) {
        on_enter_frame = nullptr;
        remove();
      }
    };
  }

 private:
  std::function<bool(int)> step_;
  uint64_t born_;
  int n_ = 0;
};

// Starts a ticker on `owner` at `depth`, replacing whatever stood there.
inline void run_ticks(rt::Clip& owner, int depth, std::function<bool(int)> step) {
  const uint64_t now = owner.stage() ? owner.stage()->ticks() : 0;
  owner.add_child(std::make_shared<Ticker>(std::move(step), now), "ticker" + std::to_string(depth), depth);
}

}  // namespace orvik::game
