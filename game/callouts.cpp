// The points popup, the ribbon callouts and the refused line's flash.
#include "game/callouts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvik::game {
namespace {

// Half a sine from 0 to 1 and back as t goes 0..1: the size of a springing jump.
double bump(double t) { return std::sin(std::numbers::pi * std::clamp(t, 0.0, 1.0)); }

double ease_out(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t);
}

}  // namespace

// ---- the points of a pass ----------------------------------------------------------------------

PointsPopup::PointsPopup() : rt::Clip(1) {
  body_ = create<rt::Clip>("body", 1);
  rt::TextStyle st{.size = 30, .bold = true, .color = 0xFFE680, .align = rt::Align::Center, .outline = 3.2,
                   .outline_color = 0x3A1400};
  text_ = body_->create<rt::TextField>("points", 1, 180, 40, st);
  text_->x = -90;
  text_->y = -22;
  on_enter_frame = [this] { tick(); };
}

void PointsPopup::show(double points, double from_x, double from_y) {
  text_->set_text("+" + rt::number_text(points));
  x = from_x;
  from_y_ = from_y;
  // A fresh total starts the rise again from where it stands, so it is read whole.
  age_ = std::min(age_, 4);
  y = from_y_ - 40 * ease_out(static_cast<double>(age_) / kPointsTicks);
  body_->alpha = 100;
  body_->xscale = body_->yscale = 60;
  visible = true;
}

void PointsPopup::tick() {
  ++age_;
  const double t = static_cast<double>(age_) / kPointsTicks;
  // It springs up to a little over its size, settles, rises and fades over its last third.
  const double pop = age_ <= 6 ? 60 + 40 * age_ / 6.0 + 28 * bump(age_ / 6.0) : 100;
  body_->xscale = body_->yscale = pop;
  y = from_y_ - 40 * ease_out(t);
  body_->alpha = age_ <= 2 * kPointsTicks / 3 ? 100 : 100 * (kPointsTicks - age_) / (kPointsTicks / 3.0);
  if (age_ >= kPointsTicks) remove();
}

// ---- the ribbons -------------------------------------------------------------------------------

Callout::Callout(Look look, const std::string& title, const std::string& detail, int ticks)
    : rt::Clip(1), ticks_(std::max(ticks, 1)) {
  body_ = create<rt::Clip>("body", 1);
  auto* plate = body_->create<rt::Clip>("plate", 1);
  plate->symbol = "callout_ribbon";
  plate->art_frame = static_cast<int>(look);
  const bool two_lines = !detail.empty();
  rt::TextStyle big{.size = two_lines ? 24.0 : 30.0, .bold = true, .color = 0xFFF2C0, .align = rt::Align::Center,
                    .font = "DejaVu Serif", .outline = 2.6, .outline_color = 0x241004};
  auto* t = body_->create<rt::TextField>("title", 2, 330, 40, big);
  t->x = -165;
  t->y = two_lines ? -33 : -22;
  t->set_text(title);
  if (two_lines) {
    rt::TextStyle small{.size = 19, .bold = true, .color = 0xFFD860, .align = rt::Align::Center, .outline = 2.2,
                        .outline_color = 0x241004};
    auto* d = body_->create<rt::TextField>("detail", 3, 330, 30, small);
    d->x = -165;
    d->y = 2;
    d->set_text(detail);
  }
  body_->xscale = 20;
  body_->yscale = 70;
  on_enter_frame = [this] { tick(); };
}

void Callout::tick() {
  ++age_;
  // Unrolls in five ticks with a small overshoot, holds, and fades over its last eight.
  const double open = std::min(1.0, age_ / 5.0);
  body_->xscale = 20 + 80 * open + (age_ <= 8 ? 7 * bump(age_ / 8.0) : 0);
  body_->yscale = 70 + 30 * open;
  const int fade = std::min(8, ticks_ / 3);
  body_->alpha = age_ <= ticks_ - fade ? 100 : 100.0 * (ticks_ - age_) / fade;
  if (age_ >= ticks_) remove();
}

// ---- a refused line --------------------------------------------------------------------------

RefuseFlash::RefuseFlash(rt::Rect line) : rt::Clip(1), line_(line) {
  draw();
  on_enter_frame = [this] {
    ++age_;
    if (age_ >= kRefuseFlashTicks) {
      remove();
      return;
    }
    draw();
  };
}

void RefuseFlash::draw() {
  // Strong at once, then fading; a second, softer beat halfway reads as a "no".
  const double t = static_cast<double>(age_) / kRefuseFlashTicks;
  const double beat = age_ < 4 ? 1.0 - 0.15 * age_ : 0.55 + 0.35 * bump((age_ - 4) / 3.0);
  const double strength = std::max(0.0, beat * (1 - t * t));
  rt::Graphics& g = graphics();
  g.clear();
  g.line_style(-1, 0);
  g.rect(line_, 0xFF2010, 42 * strength);
  g.line_style(3, 0xFF3018, 100 * strength);
  g.move_to(line_.x0, line_.y0);
  g.line_to(line_.x1, line_.y0);
  g.line_to(line_.x1, line_.y1);
  g.line_to(line_.x0, line_.y1);
  g.line_to(line_.x0, line_.y0);
}

}  // namespace orvik::game
