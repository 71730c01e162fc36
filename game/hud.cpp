// The time bar and the combo announcement.
#include "game/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvik::game {
namespace {

constexpr double kBarLength = 192;
constexpr double kBarHalfHeight = 7;
constexpr int kBlinkTicks = 8;
// The seven bar colours, one per frame of `col`.
constexpr uint32_t kBarColours[7] = {0xE0A020, 0x3FAE49, 0x2F8FD8, 0xC8452F, 0x9A55C8, 0x2BB5A8, 0xE06AA0};

}  // namespace

TimeBar::TimeBar() : rt::Clip(1) {
  col_ = create<rt::Clip>("col", 1, 7);
  line_ = create<rt::Clip>("line", 2);
  blink_ = create<rt::Clip>("blink", 3);
  // The marker: a gold needle across the bar.
  auto& g = line_->graphics();
  g.rect({-1.5, -kBarHalfHeight - 4, 1.5, kBarHalfHeight + 4}, 0xFFD75A);
  blink_->visible = false;
  blink_->graphics().rect({-5, -kBarHalfHeight - 5, 5, kBarHalfHeight + 5}, 0xFFF6C8, 70);
  draw_fill(0);
  on_enter_frame = [this] {
    if (blink_ticks_ <= 0) return;
    --blink_ticks_;
    blink_->alpha = 100.0 * blink_ticks_ / kBlinkTicks;
    blink_->visible = blink_ticks_ > 0;
  };
}

void TimeBar::draw_fill(double time) {
  auto& g = graphics();
  g.clear();
  g.rect({-2, -kBarHalfHeight - 2, kBarLength + 2, kBarHalfHeight + 2}, 0x2A1A0A);
  const double t = std::clamp(std::isfinite(time) ? time : 0.0, 0.0, kBarLength);
  const int c = std::clamp(col_->current_frame(), 1, 7);
  if (t > 0) g.rect({0, -kBarHalfHeight, t, kBarHalfHeight}, kBarColours[c - 1]);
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
