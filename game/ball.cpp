// Ball: frames, children, record fields and pulsing of a bug; the cage's sound and stops.
#include "game/ball.h"

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "movie/root/root.h"
#include "runtime/stage.h"

namespace orvik::game {
namespace {

// The nearest SoundHost at or above `from`.
SoundHost* sound_host(rt::Clip& from) {
  for (rt::Clip* c = &from; c; c = c->parent()) {
    if (auto* host = dynamic_cast<SoundHost*>(c)) return host;
  }
  return nullptr;
}

movie::Root* root_of(const rt::Clip& from) { return from.stage() ? movie::Root::of(*from.stage()) : nullptr; }

}  // namespace

void request_sound(rt::Clip& from, const std::string& name) {
  if (SoundHost* host = sound_host(from)) {
    host->snd(name);
  } else if (movie::Root* root = root_of(from)) {
    root->snd(name);
  }
}

void request_sound_stop(rt::Clip& from, const std::string& name) {
  if (SoundHost* host = sound_host(from)) {
    host->sndstop(name);
  } else if (movie::Root* root = root_of(from)) {
    root->sndstop(name);
  }
}

Cage::Cage() : rt::Clip(10) {
  symbol = "cage";
  on_frame(2, [this] { request_sound(*this, "lock"); });
  on_frame(10, [this] { stop(); });
}

Gauge::Gauge() : rt::Clip(kGaugeFrames) {
  symbol = "bug_gauge";
  on_frame(1, [this] {
    if (auto* b = dynamic_cast<Ball*>(parent())) b->power = 2;
  });
  on_frame(kGaugeFullFrame, [this] {
    if (auto* b = dynamic_cast<Ball*>(parent())) b->power = 3;
  });
  on_frame(kGaugeFrames, [this] {
    rt::Clip* bug = parent();
    rt::Clip* holder = bug ? bug->parent() : nullptr;
    if (holder) {
      if (rt::Handler fire = holder->on_mouse_up) fire();
    }
    goto_and_stop(1);
  });
}

Ball::Ball() : rt::Clip(kBugFrames) {
  // The picture lives on the inner clip so that its states can shrink, spin and fade it
  // without touching the bug's own place and turn, which the rules read.
  anim_ = create<BallAnim>("ball", 0);
  for (int f = 1; f <= kBugFrames; ++f) {
    on_frame(f, [this, f] { anim_->art_frame = f; });
  }
  anim_->art_frame = 1;
  place(1, 28, "cage", 2, [] { return std::make_shared<Cage>(); });
  place(11, 19, "scale", 1, [] { return std::make_shared<Gauge>(); });
  on_enter_frame = [this] {
    phase_ += kPulseStep;
    brightness = pulse_brightness(current_frame(), phase_);
  };
}

void Ball::start(const std::string& state) { anim_->start(state); }

void Ball::hold() { anim_->hold(); }

void Ball::glance(int side) { anim_->glance(side); }

bool Ball::exploding() const { return anim_->state() == BallState::Blow; }

int& Ball::c_mark(int num) {
  switch (num) {
    case 1: return c1;
    case 2: return c2;
    case 3: return c3;
    case 4: return c4;
    case 5: return c5;
    case 6: return c6;
    case 7: return c7;
    case 8: return c8;
    default: return scratch_mark_;
  }
}

void Ball::clear_marks() {
  c = c1 = c2 = c3 = c4 = c5 = c6 = c7 = c8 = 0;
  r = 0;
  _bomb = false;
  morph = 0;
}

}  // namespace orvik::game
