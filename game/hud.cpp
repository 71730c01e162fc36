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

}  // namespace

TimeBar::TimeBar() : rt::Clip(1) {
  col_ = create<rt::Clip>("col", 1, 7);
  line_ = create<rt::Clip>("line", 2);
  blink_ = create<rt::Clip>("blink", 3);
  // The gold-framed recess, the fill (one colour per frame of `col`), the needle and its flash.
  symbol = "time_bar";
  col_->symbol = "time_bar_fill";
  col_->y = -kBarHalfHeight;
  line_->symbol = "time_bar_marker";
  blink_->symbol = "time_bar_flash";
  blink_->visible = false;
  draw_fill(0);
  on_enter_frame = [this] {
    if (blink_ticks_ <= 0) return;
    --blink_ticks_;
    blink_->alpha = 100.0 * blink_ticks_ / kBlinkTicks;
    blink_->visible = blink_ticks_ > 0;
  };
}

void TimeBar::draw_fill(double time) {
  // The fill symbol is stretched to the filled length; `col`'s frame picks its colour.
  const double t = std::clamp(std::isfinite(time) ? time : 0.0, 0.0, kBarLength);
  col_->art_size = rt::Point{std::max(t, 0.01), 2 * kBarHalfHeight};
  col_->visible = t > 0;
}

void TimeBar::set_colour(int colour) {
  col_->goto_and_stop(std::clamp(colour, 1, 7));
  draw_fill(time_);
}

void TimeBar::set_marker(double time) {
  time_ = time;
  line_->x = time;
  blink_->x = time;
  blink_->visible = true;
  blink_->alpha = 100;
  blink_ticks_ = kBlinkTicks;
  draw_fill(time);
}

ComboClip::ComboClip(std::function<std::string()> text, std::function<std::string()> points) : rt::Clip(1) {
  rt::TextStyle big{.size = 34, .bold = true, .color = 0xFFE070, .align = rt::Align::Center, .outline = 2.5,
                    .outline_color = 0x3A1800};
  rt::TextStyle small{.size = 24, .bold = true, .color = 0xFFFFFF, .align = rt::Align::Center, .outline = 2,
                      .outline_color = 0x3A1800};
  body_ = create<rt::Clip>("body", 1);
  text_ = body_->create<rt::TextField>("combotext", 1, 320, 48, big);
  text_->x = -160;
  text_->y = -44;
  text_->bind(std::move(text));
  points_ = body_->create<rt::TextField>("comboscore", 2, 320, 36, small);
  points_->x = -160;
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
  if (ticks_left_ == 0) visible = false;
}

}  // namespace orvik::game
