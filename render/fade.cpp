// ScreenFade: keeps the old screen's pixels at a cut and draws them over the new screen's first
// frames, fading out, then lets the copy go.
#include "render/fade.h"

namespace orvik::render {

ScreenFade::~ScreenFade() { stop(); }

void ScreenFade::stop() {
  if (old_) cairo_surface_destroy(old_);
  old_ = nullptr;
  step_ = 0;
}

FrameUpdate ScreenFade::draw(Renderer& renderer, cairo_surface_t* target, rt::Stage& stage, int width, int height,
                             ShownFrame& shown) {
  // A copy of another size is of no use on this target.
  if (old_ && (width != width_ || height != height_)) stop();
  const uint64_t cuts = stage.cuts();
  if (!started_) {
    // The first frame comes out of nothing: no fade.
    started_ = true;
    cuts_ = cuts;
  } else if (cuts != cuts_) {
    cuts_ = cuts;
    // What the target shows (the old screen, or a fade still under way) fades out. A target that
    // shows nothing trustworthy (a new surface) has nothing to fade from.
    if (shown.valid() && width > 0 && height > 0) {
      const int shrink = static_cast<long long>(width) * height > kFullCopyPixels ? 2 : 1;
      if (old_ && shrink != shrink_) stop();
      shrink_ = shrink;
      if (!old_) {
        old_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, (width + shrink - 1) / shrink,
                                          (height + shrink - 1) / shrink);
      }
      if (cairo_surface_status(old_) != CAIRO_STATUS_SUCCESS) {
        stop();  // no memory for the copy: a plain cut
      } else {
        cairo_surface_flush(target);
        cairo_t* c = cairo_create(old_);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_scale(c, 1.0 / shrink, 1.0 / shrink);
        cairo_set_source_surface(c, target, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_mark_dirty(old_);
        width_ = width;
        height_ = height;
        step_ = 0;
      }
    }
  }

  cairo_t* cr = cairo_create(target);
  if (!old_) {
    FrameUpdate update = renderer.draw_changes(cr, stage, width, height, shown);
    cairo_destroy(cr);
    return update;
  }
  // The target holds a blend, not the frame `shown` records: the new frame is drawn whole.
  shown.forget();
  FrameUpdate update = renderer.draw_changes(cr, stage, width, height, shown);
  if (update.waiting) {
    // The new screen's art is still on its way: the target keeps what it shows, and the fade
    // waits for the new screen to be there.
    cairo_destroy(cr);
    return update;
  }
  ++step_;
  if (step_ > kFrames) {
    // This frame is the new screen alone, and `shown` records it: from here on only changes are
    // drawn again, and a still screen draws nothing.
    stop();
  } else {
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_scale(cr, shrink_, shrink_);
    cairo_set_source_surface(cr, old_, 0, 0);
    // Each copied pixel covers shrink_ x shrink_ of the target's: a plain widening is enough.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_paint_with_alpha(cr, 1.0 - static_cast<double>(step_) / (kFrames + 1));
    shown.forget();
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  update.rects = {{0, 0, width, height}};
  return update;
}

}  // namespace orvik::render
