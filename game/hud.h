// The game clip's read-outs: the time bar `time_mc` (marker, colour and flash) and the combo
// announcement `combo`.
#pragma once

#include <functional>
#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::game {

// The time bar: its marker `line` stands at x = time (0..192), `blink` flashes there when the
// time moves, `col` holds the bar's colour (7 frames).
class TimeBar : public rt::Clip {
 public:
  TimeBar();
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
  rt::Clip* col_;
  rt::Clip* line_;
  rt::Clip* blink_;
  int blink_ticks_ = 0;
  double time_ = 0;
};

inline constexpr int kComboTicks = 16;

// The combo announcement: shows `combotext` over `comboscore` for 16 ticks.
class ComboClip : public rt::Clip {
 public:
  ComboClip(std::function<std::string()> text, std::function<std::string()> points);
  void announce();
  bool showing() const { return ticks_left_ > 0; }

 private:
  void tick();
  rt::Clip* body_;  // what springs, rises and fades
  rt::TextField* text_;
  rt::TextField* points_;
  int ticks_left_ = 0;
};

}  // namespace orvik::game
