// Panel: look and texts.
#include "ui/panel.h"

#include "ui/style.h"

namespace orvik::ui {

// Makes a stretched panel and, when there is text, lays a title and a body inside its margins, the
// body's place depending on whether there is a title.
Panel::Panel(double width, double height) {
  symbol = "panel";
  art_size = rt::Point{width, height};
}

void Panel::set_texts(const std::string& title, const std::string& body) {
  const double w = panel_width(), h = panel_height();
  auto* t = create<rt::TextField>("title", 1, w - 2 * kPanelMargin, kPanelTitle.size * 1.6, kPanelTitle);
  t->x = kPanelMargin;
  t->y = kPanelMargin * 0.7;
  t->set_text(title);
  // Without a title the body moves up to the margin instead of leaving a gap.
  const double top = title.empty() ? kPanelMargin : t->y + kPanelTitle.size * 1.8;
  // The height left after top and one more margin keeps the body's box off the lower edge.
  auto* b = create<rt::TextField>("body", 2, w - 2 * kPanelMargin, h - top - kPanelMargin, kPanelBody);
  b->x = kPanelMargin;
  b->y = top;
  b->set_text(body);
}

Panel* make_panel(rt::Clip& parent, const std::string& name, int depth, double x, double y, double w, double h,
                  const std::string& title, const std::string& body) {
  auto* p = parent.create<Panel>(name, depth, w, h);
  p->x = x;
  p->y = y;
  if (!title.empty() || !body.empty()) p->set_texts(title, body);
  return p;
}

}  // namespace orvik::ui
