// Scenes for looking at the art and measuring the renderer: a busy game-like stage and the
// contact sheets of the art kit.
#pragma once

#include "runtime/stage.h"

namespace orvik::demo {

// A background, a 6x6 board of turned and pulsing bugs (some caged), ten text fields, a button
// and a panel: about what a game screen holds.
void build_busy_stage(rt::Stage& stage, uint64_t seed = 7);

// Contact sheets: page 1 every bug frame at 60 and at 40 px; page 2 the cage and gauge frames,
// the four button states and a panel, with Russian captions.
inline constexpr int kContactPages = 2;
void build_contact_sheet(rt::Stage& stage, int page);

}  // namespace orvik::demo
