// The game's screen on SDL's dummy video driver: what reaches the window's surface is the frame
// the renderer draws whole, after the first frame and after every change drawn in part.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>

#include <functional>

#include "art/art_files.h"
#include "host/screen.h"
#include "render/renderer.h"
#include "runtime/text_field.h"

using namespace orvik;

namespace {

struct ScreenTest : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Pixels of the window's surface that differ from the stage drawn whole at the same size.
int differing_pixels(host::Screen& screen, render::Renderer& renderer, rt::Stage& stage) {
  SDL_Surface* s = SDL_GetWindowSurface(screen.window());
  if (!s) return -1;
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s->w, s->h);
  cairo_t* cr = cairo_create(whole);
  renderer.draw(cr, stage, s->w, s->h);
  cairo_destroy(cr);
  cairo_surface_flush(whole);
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
    const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(whole) +
                                                      y * cairo_image_surface_get_stride(whole));
    for (int x = 0; x < s->w; ++x) n += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
  }
  cairo_surface_destroy(whole);
  return n;
}

}  // namespace

TEST_F(ScreenTest, TheWindowShowsTheFrameAfterEveryChange) {
  host::Screen screen("orvik-test", false);
  render::ArtCache art(art::art_files(), 0);
  render::Renderer renderer(art);
  rt::Stage stage;
  renderer.provide_art_bounds(stage);
  stage.root().graphics().rect({0, 0, 800, 600}, 0x203040);
  auto* bug = stage.root().create<rt::Clip>("bug", 1);
  bug->symbol = "bug";
  bug->art_frame = 3;
  bug->x = 300;
  bug->y = 200;
  auto* caption = stage.root().create<rt::TextField>("caption", 2, 200, 30, rt::TextStyle{.size = 18, .color = 0xFFFFFF});
  caption->set_text("Жук");
  screen.draw(renderer, stage);
  EXPECT_FALSE(screen.pending());
  EXPECT_EQ(differing_pixels(screen, renderer, stage), 0);
  // Moved, turned, recoloured, hidden: each drawn in part, each the whole picture.
  const std::function<void()> changes[] = {[&] { bug->x += 37; }, [&] { bug->rotation = 90; },
                                           [&] { caption->set_text("Скарабей"); }, [&] { bug->visible = false; }};
  for (const auto& change : changes) {
    change();
    screen.draw(renderer, stage);
    EXPECT_EQ(differing_pixels(screen, renderer, stage), 0);
  }
}
