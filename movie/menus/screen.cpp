// Screen: the shared builders.
#include "movie/menus/screen.h"

namespace orvik::movie {

Screen::Screen(Menu& menu) : menu_(menu) {
  // Enter waits for the first frame because a virtual call made here would not reach the derived
  // screen, whose widgets are not built yet.
  on_frame(1, [this] { enter(); });
}

// Replaces the press handler but leaves on_release alone, so callers can set their action before
// or after.
void add_sounds(Menu& menu, rt::Clip& button, Sounds sounds) {
  button.on_press = [&menu] { menu.snd("button_click"); };
  if (sounds == Sounds::ClickAndOver) button.on_roll_over = [&menu] { menu.snd("button_over"); };
}

ui::Button* add_button(Menu& menu, rt::Clip& parent, const std::string& name, int depth, rt::Rect box,
                       const std::string& caption, Sounds sounds, rt::Handler action) {
  auto* b = ui::make_button(parent, name, depth, box.x0, box.y0, box.width(), box.height(), caption);
  add_sounds(menu, *b, sounds);
  b->on_release = std::move(action);
  return b;
}

}  // namespace orvik::movie
