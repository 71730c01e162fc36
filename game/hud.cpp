// The time bar and the combo announcement.
#include "game/hud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik::game {
namespace {

constexpr double kBarLength = 192;
constexpr double kBarHalfHeight = 7;
constexpr int kBlinkTicks = 8;
constexpr int kPulseTicks = 12;  // one beat of the alarm, about two a second

}  // namespace

TimeBar::TimeBar() : rt::Clip(1) {
  // The red glow behind, the gold-framed well, the fill (one colour per frame of `col`) with the
  // alarm's red over it, the needle and its flash.
  alarm_glow_ = create<rt::Clip>("alarm_glow", -2);
  frame_ = create<rt::Clip>("frame", -1);
  col_ = create<rt::Clip>("col", 1, 7);
  alarm_fill_ = create<rt::Clip>("alarm", 4);
  alarm_wash_ = create<rt::Clip>("alarm_wash", 0);
  line_ = create<rt::Clip>("line", 2);
  blink_ = create<rt::Clip>("blink", 3);
  alarm_glow_->symbol = "time_bar_alarm";
  alarm_glow_->visible = false;
  frame_->symbol = "time_bar";
  col_->symbol = "time_bar_fill";
  col_->y = -kBarHalfHeight;
  alarm_fill_->symbol = "time_bar_alarm_fill";
  alarm_fill_->y = -kBarHalfHeight;
  alarm_fill_->visible = false;
  // The whole well glows red behind the fill, so even a sliver of time left reads as danger.
  alarm_wash_->symbol = "time_bar_alarm_fill";
  alarm_wash_->y = -kBarHalfHeight;
  alarm_wash_->art_size = rt::Point{kBarLength, 2 * kBarHalfHeight};
  alarm_wash_->visible = false;
  line_->symbol = "time_bar_marker";
  blink_->symbol = "time_bar_flash";
  blink_->visible = false;
  fit_length(kTimeBarPixels);
  draw_fill(0);
  on_enter_frame = [this] {
    pulse();
    if (blink_ticks_ <= 0) return;
    --blink_ticks_;
    blink_->alpha = 100.0 * blink_ticks_ / kBlinkTicks;
    blink_->visible = blink_ticks_ > 0;
  };
}

void TimeBar::fit_length(double pixels) {
  xscale = 100 * pixels / kBarLength;
  // The frame is drawn at its stage size; the needle and flash keep their shape.
  const double undo = 100 * kBarLength / pixels;
  for (rt::Clip* c : {frame_, alarm_glow_, line_, blink_}) c->xscale = undo;
}

void TimeBar::draw_fill(double time) {
  // The fill symbol is stretched to the filled length; `col`'s frame picks its colour.
  const double t = std::clamp(std::isfinite(time) ? time : 0.0, 0.0, kBarLength);
  for (rt::Clip* c : {col_, alarm_fill_}) c->art_size = rt::Point{std::max(t, 0.01), 2 * kBarHalfHeight};
  col_->visible = t > 0;
  update_alarm();
}

void TimeBar::update_alarm() {
  // A bar that has never been set (the clip's first frames, before a board) is not in danger.
  const bool on = alarm_at_ && marked_ && std::isfinite(time_) && time_ <= *alarm_at_;
  if (on && !alarm_glow_->visible) pulse_tick_ = 0;
  alarm_glow_->visible = on;
  alarm_wash_->visible = on;
  alarm_fill_->visible = on && time_ > 0;
}

void TimeBar::pulse() {
  if (!alarm_glow_->visible) return;
  ++pulse_tick_;
  // A heartbeat: quick to light, slower to fade.
  const double phase = static_cast<double>(pulse_tick_ % kPulseTicks) / kPulseTicks;
  const double beat = phase < 0.25 ? phase / 0.25 : 1 - (phase - 0.25) / 0.75;
  alarm_glow_->alpha = 35 + 65 * beat;
  alarm_wash_->alpha = 12 + 38 * beat;
  alarm_fill_->alpha = 70 + 30 * beat;
}

void TimeBar::set_colour(int colour) {
  col_->goto_and_stop(std::clamp(colour, 1, 7));
  draw_fill(time_);
}

void TimeBar::set_marker(double time) {
  time_ = time;
  marked_ = true;
  line_->x = time;
  blink_->x = time;
  blink_->visible = true;
  blink_->alpha = 100;
  blink_ticks_ = kBlinkTicks;
  draw_fill(time);
}

ComboClip::ComboClip(std::function<std::string()> text, std::function<std::string()> points) : rt::Clip(1) {
  rt::TextStyle big{.size = 48, .bold = true, .color = 0xFFE070, .align = rt::Align::Center, .font = "DejaVu Serif",
                    .outline = 3.5, .outline_color = 0x3A1400};
  rt::TextStyle small{.size = 32, .bold = true, .color = 0xFFFFFF, .align = rt::Align::Center, .outline = 3,
                      .outline_color = 0x3A1400};
  body_ = create<rt::Clip>("body", 1);
  rays_ = body_->create<rt::Clip>("rays", 0);
  rays_->symbol = "combo_rays";
  rays_->y = -6;
  text_ = body_->create<rt::TextField>("combotext", 1, 440, 64, big);
  text_->x = -220;
  text_->y = -60;
  text_->bind(std::move(text));
  points_ = body_->create<rt::TextField>("comboscore", 2, 440, 46, small);
  points_->x = -220;
  points_->y = 6;
  points_->bind(std::move(points));
  visible = false;
  on_enter_frame = [this] { tick(); };
}

void ComboClip::announce() {
  ticks_left_ = kComboTicks;
  visible = true;
  body_->xscale = body_->yscale = 40;
  body_->alpha = 100;
  body_->y = 0;
}

void ComboClip::tick() {
  if (ticks_left_ <= 0) return;
  --ticks_left_;
  const int t = kComboTicks - ticks_left_;  // 1..16
  // Springs up, holds, then rises and fades.
  const double pop = t <= 4 ? 40 + 80.0 * t / 4 - 10 * std::sin(std::numbers::pi * t / 4) : 120 - std::min(20, (t - 4) * 5);
  body_->xscale = body_->yscale = pop;
  body_->alpha = t <= 11 ? 100 : 100 - (t - 11) * 20;
  body_->y = t > 11 ? -3.0 * (t - 11) : 0;
  // The rays turn slowly and open out behind the words.
  rays_->rotation = 4.0 * t;
  rays_->xscale = rays_->yscale = 60 + 4.0 * t;
  if (ticks_left_ == 0) visible = false;
}

}  // namespace orvik::game
