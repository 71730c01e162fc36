// Screen: the shared builders.
#include "movie/menus/screen.h"

namespace orvik::movie {

Screen::Screen(Menu& menu) : menu_(menu) {
  on_frame(1, [this] { enter(); });
}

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

rt::Clip* add_backdrop(rt::Clip& parent, int depth) {
  auto* black = parent.create<rt::Clip>("black", depth);
  const rt::Rect stage{0, 0, rt::kStageWidth, rt::kStageHeight};
  black->graphics().rect(stage, 0x000000, 30);
  black->hit_area = stage;
  // A button that does nothing: it only keeps the clicks from what lies under it.
  black->on_release = [] {};
  return black;
}

rt::Clip* add_picture(rt::Clip& parent, const std::string& name, int depth, const std::string& symbol, double x,
                      double y) {
  auto* c = parent.create<rt::Clip>(name, depth);
  c->symbol = symbol;
  c->x = x;
  c->y = y;
  return c;
}

rt::TextField* add_text(rt::Clip& parent, const std::string& name, int depth, rt::Rect box, const rt::TextStyle& style,
                        const std::string& text) {
  auto* t = parent.create<rt::TextField>(name, depth, box.width(), box.height(), style);
  t->x = box.x0;
  t->y = box.y0;
  t->set_text(text);
  return t;
}

}  // namespace orvik::movie
