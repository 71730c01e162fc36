// Resample: a picture turned or scaled into another, with bilinear filtering, as Cairo draws it
// (each target pixel's centre taken back into the source, nothing beyond the source's edge) but
// in about a third of the time: pixman has no fast path for a turned picture, and turned and
// scaled bugs are most of what a board in play draws anew.
#pragma once

#include <cairo.h>

#include "runtime/geometry.h"

namespace orvik::render {

// Replaces every pixel of `target` (ARGB32) with `source` (ARGB32, or RGB24 taken as opaque)
// drawn through `source_to_target`, which must be invertible. The target may be a window on a
// larger picture, its top-left pixel at (`x0`, `y0`) of it: each pixel comes out as it does in
// the whole, so a picture may be made piece by piece.
// Where the processor can, eight pixels are weighed at once, to the same result as one by one
// (`one_by_one`, which the tests compare with).
void resample(cairo_surface_t* source, const rt::Matrix& source_to_target, cairo_surface_t* target, int x0 = 0,
              int y0 = 0, bool one_by_one = false);

}  // namespace orvik::render
