// Options screen: the language, music and effect volumes, tutorials on or off, full screen on or
// off.
#pragma once

#include "movie/menus/screen.h"
#include "ui/check_box.h"
#include "ui/language_choice.h"
#include "ui/slider.h"

namespace orvik::movie {

// The knobs' track on the options screen.
inline constexpr double kSliderLeft = 385;
inline constexpr double kSliderLength = 135;

class OptionsScreen : public Screen {
 public:
  explicit OptionsScreen(Menu& menu);

 private:
  void build();
  void enter() override;
  // A new language: everything on the screen, and the menu's own texts, read again.
  void rebuild();

  ui::Slider* music_ = nullptr;
  ui::Slider* sound_ = nullptr;
  ui::CheckBox* tutor_ = nullptr;
  ui::CheckBox* full_screen_ = nullptr;
  ui::LanguageChoice* language_ = nullptr;
};

}  // namespace orvik::movie
