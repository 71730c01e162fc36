// TextFit: how much room a text field's text takes, laid out as TextPainter lays it out, so a
// check can tell a text that fits its box from one the box's edge would cut (a translation
// longer than the text it replaces, say).
#pragma once

#include "runtime/text_field.h"

typedef struct _PangoLayout PangoLayout;

namespace orvik::render {

// Gives a layout the font a text style names (family, size in stage units, weight): the painter
// and the measure lay text out alike.
void set_layout_font(PangoLayout* layout, const rt::TextStyle& style);

struct TextExtent {
  double width = 0, height = 0;  // from the box's top-left corner to the text's far edge
};

// The room the whole text takes: one line as long as it is (ignoring any "…" the field's style
// would end it with), or the lines a multi-line field wraps it into.
TextExtent measure_text(const rt::TextField& field);
// Whether the box shows all of it.
bool text_fits(const rt::TextField& field);

}  // namespace orvik::render
