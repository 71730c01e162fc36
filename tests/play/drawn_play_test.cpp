// Real play drawn as the window draws it: every tick only what changed, over the frame before,
// from a draw list that takes what did not change from the tick before; every so often the same
// tick drawn whole by a renderer of its own, from a list built afresh. Through everything a game
// shows (menus, the board dropping in, glances, tumbles, passes, combos, the aim's outline,
// banners) the two must be the same picture, pixel for pixel.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <string>

#include "board_bot.h"
#include "player.h"
#include "soak.h"
#include "render/renderer.h"

using namespace orvik;
using namespace orvik::play;

namespace {

struct Image {
  cairo_surface_t* surface;
  cairo_t* cr;
  Image(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surface)) {}
  ~Image() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

// Pixels that differ, and the first of them.
struct Difference {
  long count = 0;
  int x = -1, y = -1;
};
Difference difference(Image& a, Image& b) {
  cairo_surface_flush(a.surface);
  cairo_surface_flush(b.surface);
  Difference d;
  const int w = cairo_image_surface_get_width(a.surface), h = cairo_image_surface_get_height(a.surface);
  for (int y = 0; y < h; ++y) {
    const auto* pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a.surface) +
                                                       static_cast<size_t>(y) * cairo_image_surface_get_stride(a.surface));
    const auto* pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b.surface) +
                                                       static_cast<size_t>(y) * cairo_image_surface_get_stride(b.surface));
    for (int x = 0; x < w; ++x) {
      if ((pa[x] & 0xFFFFFF) == (pb[x] & 0xFFFFFF)) continue;
      if (d.count++ == 0) d.x = x, d.y = y;
    }
  }
  return d;
}

}  // namespace

TEST(DrawnPlay, FramesDrawnWhereTheyChangedEqualFramesDrawnWhole) {
  struct Size {
    int w, h;
  };
  // The stage on whole pixels, and with an antialiased edge in the bars.
  const Size sizes[] = {{960, 720}, {1000, 700}};
  const int levels = soak() > 1 ? 8 : 2;
  long compared = 0;
  for (const Size size : sizes) {
    for (uint64_t seed : seeds(soak())) {
      Player p(seed);
      BoardBot bot(p, seed);
      render::Renderer& renderer = p.game().renderer();
      render::Renderer afresh(renderer.art());
      Image window(size.w, size.h), whole(size.w, size.h);
      render::ShownFrame shown;
      long differing_checks = 0;
      auto bot_watch = p.on_tick;
      p.on_tick = [&] {
        bot_watch();
        renderer.draw_changes(window.cr, p.stage(), size.w, size.h, shown, true);
        if (p.stage().ticks() % 23 != 0) return;
        afresh.draw(whole.cr, p.stage(), size.w, size.h);
        ++compared;
        const Difference d = difference(window, whole);
        if (d.count > 0 && differing_checks++ < 3) {
          ADD_FAILURE() << size.w << "x" << size.h << ", seed " << seed << ", tick " << p.stage().ticks() << ": "
                        << d.count << " pixels differ, the first at (" << d.x << ", " << d.y << ")";
        }
      };
      try {
        bot.play_endless(levels);
      } catch (const PlayFailure& f) {
        ADD_FAILURE() << f.what();
      }
    }
  }
  EXPECT_GT(compared, 100);
  std::cout << "[ drawn    ] " << compared << " frames compared\n";
}
