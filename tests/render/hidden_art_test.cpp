// Art hidden under an opaque picture is not made while memory is short, and appears, the same
// as drawn whole, once what hid it goes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "art/art_files.h"
#include "render/renderer.h"

using namespace orvik;

namespace {

constexpr int kW = 800, kH = 600;

// Draws what changed, as the window does (not waiting for art), until a frame is drawn whole
// with nothing standing in: the workers have made what it needs.
bool draw_until_done(render::Renderer& renderer, rt::Stage& stage, cairo_t* cr, render::ShownFrame& shown) {
  for (int k = 0; k < 1000; ++k) {
    const render::FrameUpdate u = renderer.draw_changes(cr, stage, kW, kH, shown);
    if (!u.waiting && !u.provisional) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool same_pixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  for (int y = 0; y < kH; ++y) {
    const auto* pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
    const auto* pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
    for (int x = 0; x < kW; ++x) {
      if ((pa[x] ^ pb[x]) & 0xFFFFFF) return false;
    }
  }
  return true;
}

}  // namespace

TEST(HiddenArtTest, ArtUnderAnOpaquePictureWaitsUntilItShows) {
  render::ArtCache art(art::art_files());
  render::Renderer renderer(art);
  rt::Stage stage;
  renderer.provide_art_bounds(stage);
  // A board's background under a lesson's, which covers the whole stage.
  rt::Clip* board = stage.root().create<rt::Clip>("board", 1);
  board->symbol = "background";
  rt::Clip* lesson = stage.root().create<rt::Clip>("lesson", 2);
  lesson->symbol = "lesson_back";
  // No room to make anything ahead: the lesson's background fits, and little more.
  art.set_budget(3u << 20);

  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(window);
  render::ShownFrame shown;
  ASSERT_TRUE(draw_until_done(renderer, stage, cr, shown));
  EXPECT_TRUE(art.ready("lesson_back", lesson->current_frame(), 1.0));
  EXPECT_FALSE(art.ready("background", board->current_frame(), 1.0)) << "made though hidden";

  // The lesson goes: the board's background is made and drawn, as a frame drawn whole shows it.
  lesson->visible = false;
  ASSERT_TRUE(draw_until_done(renderer, stage, cr, shown));
  EXPECT_TRUE(art.ready("background", board->current_frame(), 1.0));
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* wc = cairo_create(whole);
  renderer.draw(wc, stage, kW, kH);
  EXPECT_TRUE(same_pixels(window, whole));
  cairo_destroy(wc);
  cairo_surface_destroy(whole);
  cairo_destroy(cr);
  cairo_surface_destroy(window);
}
