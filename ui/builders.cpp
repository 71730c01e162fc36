// The shared builders.
#include "ui/builders.h"

#include "runtime/stage.h"

namespace orvik::ui {

rt::Clip* add_backdrop(rt::Clip& parent, int depth, const std::string& name) {
  auto* black = parent.create<rt::Clip>(name, depth);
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

}  // namespace orvik::ui
