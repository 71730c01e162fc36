// The house text styles of buttons and panels.
#pragma once

#include "runtime/text_field.h"

namespace orvik::ui {

// Initialisers must keep the field order of rt::TextStyle; fields left out take its defaults.
inline const rt::TextStyle kButtonCaption{
    .size = 18, .bold = true, .color = 0xFDF0CC, .align = rt::Align::Center, .outline = 1.2, .outline_color = 0x2B1A06};
// A bare colour, not a style: it carries no size, weight or outline.
inline constexpr uint32_t kButtonCaptionInactive = 0xCFCAC0;

inline const rt::TextStyle kPanelTitle{.size = 22, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};
// Leaves alignment at the default, unlike the centred title.
inline const rt::TextStyle kPanelBody{.size = 16, .color = 0x3B2A14, .multiline = true};
inline constexpr double kPanelMargin = 28;

}  // namespace orvik::ui
