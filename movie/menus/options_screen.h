// Options screen: music and effect volumes, tutorials on or off, full screen on or off.
#pragma once

#include "movie/menus/check_box.h"
#include "movie/menus/screen.h"
#include "movie/menus/slider.h"

namespace orvik::movie {

// The knobs' track on the options screen.
inline constexpr double kSliderLeft = 385;
inline constexpr double kSliderLength = 135;

class OptionsScreen : public Screen {
 public:
  explicit OptionsScreen(Menu& menu);

 private:
  void enter() override;

  Slider* music_ = nullptr;
  Slider* sound_ = nullptr;
  CheckBox* tutor_ = nullptr;
  CheckBox* full_screen_ = nullptr;
};

}  // namespace orvik::movie
