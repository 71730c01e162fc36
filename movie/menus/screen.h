// Screen: the base of the menu's screens, and the few builders every screen uses.
#pragma once

#include <string>

#include "movie/menus/menu.h"
#include "runtime/clip.h"
#include "runtime/text_field.h"
#include "ui/builders.h"
#include "ui/button.h"

namespace orvik::movie {

// One screen of the menu: a clip that exists while the menu stands on its frame. Its pictures and
// buttons are built with it; `enter` runs when it appears, and its own per-tick handler goes with it
// when the menu moves to another screen.
class Screen : public rt::Clip {
 public:
  explicit Screen(Menu& menu);

 protected:
  virtual void enter() {}
  Menu& menu_;
};

using ui::box_at;

// Which sounds a button makes: every button clicks when pressed, some also sound when the pointer
// comes onto them.
enum class Sounds { Click, ClickAndOver };

// A house button with a Russian caption, its box's top-left corner at (x, y); `action` runs on
// release over it.
ui::Button* add_button(Menu& menu, rt::Clip& parent, const std::string& name, int depth, rt::Rect box,
                       const std::string& caption, Sounds sounds, rt::Handler action);

// Gives an existing clip the menu's button sounds.
void add_sounds(Menu& menu, rt::Clip& button, Sounds sounds);

using ui::add_backdrop;
using ui::add_picture;
using ui::add_text;

// The menu's text looks.
inline const rt::TextStyle kScreenTitle{.size = 22, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};
inline const rt::TextStyle kScreenLabel{.size = 16, .bold = true, .color = 0x4A2E0C};

}  // namespace orvik::movie
