// The gun clip, the hint arrow, the bonus-bug announcement and the swap control.
#include "game/turn_hud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/stage.h"

namespace orvik::game {

// ---- the gun ---------------------------------------------------------------------------------

Gun::Gun() : rt::Clip(kGunFrames) {
  mount_ = create<rt::Clip>("mount", 0);
  mount_->symbol = "gun";
  ball_ = create<Ball>("ball", 1);
  for (int f = 1; f <= kGunFrames; ++f) on_frame(f, [this] { stand(); });
  stand();
}

void Gun::go(int frame) {
  goto_and_stop(frame);
  stand();
}

void Gun::stand() {
  const GunPose p = gun_pose(current_frame());
  for (rt::Clip* c : {static_cast<rt::Clip*>(ball_), mount_}) {
    c->x = p.x;
    c->y = p.y;
    c->rotation = p.rotation;
  }
}

// ---- the hint arrow --------------------------------------------------------------------------

HintArrow::HintArrow() : rt::Clip(kArrowLoop + kArrowVanishTicks + 1) {
  picture_ = create<rt::Clip>("arrow", 1);
  picture_->symbol = "hint_arrow";
  add_label("vanish", kArrowLoop + 1);
  // It nods towards the board while shown; going, it darts in and fades.
  for (int f = 1; f <= kArrowLoop; ++f) {
    on_frame(f, [this, f] {
      picture_->y = 5 * std::sin(2 * std::numbers::pi * (f - 1) / kArrowLoop);
      picture_->alpha = 100;
      picture_->xscale = picture_->yscale = 100;
      if (f == kArrowLoop) goto_and_play(1);
    });
  }
  // The vanishing starts full and is gone on its tenth tick.
  for (int k = 0; k <= kArrowVanishTicks; ++k) {
    on_frame(kArrowLoop + 1 + k, [this, k] {
      picture_->y = 3.0 * k;
      picture_->alpha = 100.0 * (kArrowVanishTicks - k) / kArrowVanishTicks;
      picture_->xscale = picture_->yscale = 100 + 4.0 * k;
      if (k == kArrowVanishTicks) remove();
    });
  }
  play();
}

// ---- the bonus-bug announcement --------------------------------------------------------------

BonusText::BonusText(std::function<std::string()> text) : rt::Clip(1) {
  body_ = create<rt::Clip>("body", 1);
  // The plate hangs under the next bug's slot, between it and the time bar, like the bug's name
  // tag, narrow enough to stay clear of the gun's path.
  body_->x = -14;
  body_->y = 98;
  auto* plate = body_->create<rt::Clip>("plate", 1);
  plate->symbol = "bonus_banner";
  plate->xscale = 78;
  rt::TextStyle st{.size = 13, .bold = true, .color = 0xFFF2C0, .align = rt::Align::Center, .outline = 2,
                   .outline_color = 0x3A1800};
  auto* field = body_->create<rt::TextField>("txt", 2, 240, 26, st);
  field->x = -120;
  field->y = -10;
  field->bind(std::move(text));
  visible = false;
  on_enter_frame = [this] { tick(); };
}

void BonusText::announce() {
  ticks_left_ = kBonusTextTicks;
  visible = true;
  body_->xscale = 20;
  body_->yscale = 60;
  body_->alpha = 100;
}

void BonusText::tick() {
  if (ticks_left_ <= 0) return;
  --ticks_left_;
  const int t = kBonusTextTicks - ticks_left_;  // 1..36
  // Unrolls, glows a moment, holds, then fades.
  const double open = std::min(1.0, t / 5.0);
  body_->xscale = 20 + 80 * open + (t <= 7 ? 6 * std::sin(std::numbers::pi * t / 7) : 0);
  body_->yscale = 60 + 40 * open;
  body_->brightness = t <= 10 ? 100 + 40 * std::sin(std::numbers::pi * t / 10) : 100;
  body_->alpha = t <= 28 ? 100 : 100 - 12.5 * (t - 28);
  if (ticks_left_ == 0) visible = false;
}

// ---- the swap control ------------------------------------------------------------------------

SwapControl::SwapControl(std::function<void()> swap) : rt::Clip(3) {
  symbol = "swap_balls";
  add_label("_up", 1);
  add_label("_over", 2);
  add_label("_down", 3);
  hit_area = rt::Rect{-40, -40, 40, 40};
  on_release = swap;
  on_enter_frame = [this, swap] {
    rt::Stage* s = stage();
    if (!s || !s->var("RMouseUp").is_true_flag()) return;
    s->set_var("RMouseUp", false);
    swap();
  };
}

}  // namespace orvik::game
