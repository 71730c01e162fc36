// Panel: a stretchable papyrus panel with a gold frame, optionally with a title and body text.
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::ui {

class Panel : public rt::Clip {
 public:
  Panel(double width, double height);
  // Adds (or replaces) the title line and the wrapped body text.
  void set_texts(const std::string& title, const std::string& body);
  double panel_width() const { return art_size->x; }
  double panel_height() const { return art_size->y; }
};

Panel* make_panel(rt::Clip& parent, const std::string& name, int depth, double x, double y, double w, double h,
                  const std::string& title = "", const std::string& body = "");

}  // namespace orvik::ui
