// The few builders every screen and panel uses: a box, a dimming backdrop, a picture, a text.
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::ui {

// A box given by its top-left corner and size.
inline rt::Rect box_at(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }

// The dimming layer of a modal screen: the whole stage (in the parent's coordinates, the parent
// standing at the stage origin) at 30 % black, taking every click that nothing above it takes.
rt::Clip* add_backdrop(rt::Clip& parent, int depth, const std::string& name = "black");

// A picture of an art symbol with its origin at (x, y).
rt::Clip* add_picture(rt::Clip& parent, const std::string& name, int depth, const std::string& symbol, double x,
                      double y);

// A read-only line or box of text.
rt::TextField* add_text(rt::Clip& parent, const std::string& name, int depth, rt::Rect box, const rt::TextStyle& style,
                        const std::string& text = "");

}  // namespace orvik::ui
