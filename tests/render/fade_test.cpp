// The window's fade between screens: after a cut the old screen lies over the new one and fades
// out frame by frame, then the window shows exactly what a full draw of the new screen shows, and
// a still screen draws nothing again.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <utility>

#include "art/art_files.h"
#include "render/fade.h"
#include "render/renderer.h"
#include "runtime/text_field.h"

using namespace orvik;

namespace {

struct Target {
  cairo_surface_t* surf;
  int w, h;
  Target(int width, int height) : surf(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), w(width), h(height) {}
  ~Target() { cairo_surface_destroy(surf); }
  uint32_t at(int x, int y) const {
    cairo_surface_flush(surf);
    const auto* row = cairo_image_surface_get_data(surf) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surf);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  int red(int x, int y) const { return static_cast<int>(at(x, y) >> 16 & 0xFF); }
  int blue(int x, int y) const { return static_cast<int>(at(x, y) & 0xFF); }
};

struct FadeTest : ::testing::Test {
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};
  rt::Stage stage;
  render::ScreenFade fade;
  render::ShownFrame shown;
  FadeTest() { renderer.provide_art_bounds(stage); }

  // A screen: a plain backdrop with a few bugs and a text on it.
  rt::Clip* screen(const char* name, uint32_t rgb, int bug_frame) {
    rt::Clip* s = stage.root().create<rt::Clip>(name, 1);
    s->graphics().rect({0, 0, 800, 600}, rgb);
    for (int k = 0; k < 4; ++k) {
      rt::Clip* bug = s->create<rt::Clip>("b" + std::to_string(k), k + 1);
      bug->symbol = "bug";
      bug->art_frame = bug_frame + k;
      bug->x = 150 + 160.0 * k, bug->y = 200 + 30.0 * k, bug->rotation = 20.0 * k;
    }
    auto* t = s->create<rt::TextField>("t", 10, 400, 40, rt::TextStyle{.size = 24, .color = 0xFFFFFF});
    t->x = 200, t->y = 450;
    t->set_text(name);
    return s;
  }
};

}  // namespace

// At a window's size, and above the size where the old screen is kept at half size.
struct FadeSizes : FadeTest, ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FadeSizes, AfterACutTheOldScreenFadesOutOverTheNewOneAndThenTheNewOneIsExact) {
  const auto [w, h] = GetParam();
  // A point where only the backdrops lie.
  const rt::Point probe = render::Renderer::stage_to_output(w, h).apply({74, 68});
  const int px = static_cast<int>(probe.x), py = static_cast<int>(probe.y);
  Target window(w, h);
  screen("Меню", 0xFF0000, 1);
  render::FrameUpdate u = fade.draw(renderer, window.surf, stage, w, h, shown);
  EXPECT_FALSE(fade.active());  // the first frame comes out of nothing
  EXPECT_EQ(window.red(px, py), 255);
  stage.tick();
  EXPECT_TRUE(fade.draw(renderer, window.surf, stage, w, h, shown).rects.empty());  // still: nothing drawn

  // The menu goes, the board comes: red to blue where only the backdrops lie.
  stage.root().child("Меню")->remove();
  screen("Доска", 0x0000FF, 9);
  stage.cut();
  stage.tick();
  int last_red = 256;
  for (int k = 1; k <= render::ScreenFade::kFrames; ++k) {
    u = fade.draw(renderer, window.surf, stage, w, h, shown);
    ASSERT_EQ(u.rects, (std::vector<render::PixelRect>{{0, 0, w, h}})) << "frame " << k;
    EXPECT_TRUE(fade.active());
    const int r = window.red(px, py), b = window.blue(px, py);
    // A blend, neither the old screen nor the new one, moving towards the new one.
    EXPECT_GT(r, 0) << "frame " << k;
    EXPECT_GT(b, 0) << "frame " << k;
    EXPECT_LT(r, last_red) << "frame " << k;
    EXPECT_NEAR(r + b, 255, 2) << "frame " << k;
    last_red = r;
    stage.tick();  // the stage stands still: the fade still runs
  }
  u = fade.draw(renderer, window.surf, stage, w, h, shown);
  EXPECT_FALSE(fade.active());
  EXPECT_FALSE(u.rects.empty());
  Target whole(w, h);
  cairo_t* cr = cairo_create(whole.surf);
  renderer.draw(cr, stage, w, h);
  cairo_destroy(cr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(window.at(x, y), whole.at(x, y)) << x << "," << y;
  // Over: a still screen draws nothing, and a change draws only itself.
  EXPECT_TRUE(fade.draw(renderer, window.surf, stage, w, h, shown).rects.empty());
  stage.root().child("Доска")->child("b0")->x += 3;
  u = fade.draw(renderer, window.surf, stage, w, h, shown);
  ASSERT_FALSE(u.rects.empty());
  EXPECT_LT(u.rects[0].area(), static_cast<long long>(w) * h / 4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FadeSizes, ::testing::Values(std::pair{1000, 700}, std::pair{2800, 1600}));

TEST_F(FadeTest, CutsInOneTickCountOnceAndATargetShowingNothingDoesNotFade) {
  const uint64_t before = stage.cuts();
  stage.cut();
  stage.cut();
  EXPECT_EQ(stage.cuts(), before + 1);
  stage.tick();
  stage.cut();
  EXPECT_EQ(stage.cuts(), before + 2);

  Target window(800, 600);
  screen("Меню", 0xFF0000, 1);
  fade.draw(renderer, window.surf, stage, 800, 600, shown);
  stage.cut();
  shown.forget();  // a new surface: there is no old screen on it to fade from
  fade.draw(renderer, window.surf, stage, 800, 600, shown);
  EXPECT_FALSE(fade.active());
}
