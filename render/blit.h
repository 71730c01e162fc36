// Blit: a picture put on whole pixels of the frame, as Cairo's OVER would put it, without Cairo.
// A board in play redraws a few small rectangles a tick, each crossing a dozen pictures; through
// Cairo each of those copies costs a couple of microseconds before a pixel moves.
#pragma once

#include <cairo.h>

#include "render/renderer.h"

namespace orvik::render {

// Puts `picture` (ARGB32, or RGB24 taken as opaque) with its top-left pixel at (x, y) of
// `target` (RGB24 or ARGB32), within `within` (target pixels, inside the target), at `alpha`
// (0..1) and `brightness` (1 and above: added onto itself, as the renderer brightens). False,
// with nothing drawn, for what it does not do: the caller draws through Cairo then.
// Where the processor can, eight pixels are put at once, to the same result as four at a time
// (`narrow`, which the tests compare with).
bool blit(cairo_surface_t* picture, int x, int y, cairo_surface_t* target, const PixelRect& within, double alpha,
          double brightness, bool narrow = false);

}  // namespace orvik::render
