// The game clip's read-outs: the time bar `time_mc` (marker, colour and flash) and the combo
// announcement `combo`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::game {

// The time bar: its marker `line` stands at x = time (0..192), `blink` flashes there when the
// time moves, `col` holds the bar's colour (7 frames). The bar is drawn shorter than its 192
// units (see fit_length); its frame, needle and flash keep their own proportions. Below the alarm
// time it turns red and pulses.
inline constexpr double kTimeBarPixels = 70;  // from x 144 to 214; its frame ends at 220, short of the gun
class TimeBar : public rt::Clip {
 public:
  TimeBar();
  // Draws the 192 units over `pixels` of the stage.
  void fit_length(double pixels);
  // The bar turns red and pulses while the time is at or below `time` (none: never).
  void set_alarm_at(std::optional<double> time) {
    alarm_at_ = time;
    update_alarm();
  }
  bool alarming() const { return alarm_fill_->visible; }
  void set_marker(double time);
  // Moves the marker (and flashes) only when `time` differs from where it stands.
  void follow(double time) {
    if (time != time_) set_marker(time);
  }
  // The bar's colour, 1 to 7 (frames of `col`).
  void set_colour(int colour);
  rt::Clip* line() const { return line_; }
  rt::Clip* blink() const { return blink_; }
  rt::Clip* col() const { return col_; }

 private:
  void draw_fill(double time);
  void update_alarm();
  void pulse();
  rt::Clip* frame_;
  rt::Clip* alarm_glow_;
  rt::Clip* alarm_fill_;
  rt::Clip* alarm_wash_;
  std::optional<double> alarm_at_;
  bool marked_ = false;
  int pulse_tick_ = 0;
  rt::Clip* col_;
  rt::Clip* line_;
  rt::Clip* blink_;
  int blink_ticks_ = 0;
  double time_ = 0;
};

inline constexpr int kComboTicks = 16;

// The combo announcement: shows `combotext` over `comboscore` for 16 ticks, big, on a burst of
// gold rays.
class ComboClip : public rt::Clip {
 public:
  ComboClip(std::function<std::string()> text, std::function<std::string()> points);
  void announce();
  bool showing() const { return ticks_left_ > 0; }

 private:
  void tick();
  rt::Clip* body_;  // what springs, rises and fades
  rt::Clip* rays_;
  rt::TextField* text_;
  rt::TextField* points_;
  int ticks_left_ = 0;
};

}  // namespace orvik::game
