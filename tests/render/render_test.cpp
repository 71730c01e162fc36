// The renderer: letterboxing, line drawing, art, brightness, text and PNG output.
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "art/art_files.h"
#include "game/ball.h"
#include "render/renderer.h"
#include "runtime/text_field.h"

using namespace orvik;

namespace {

struct Canvas {
  cairo_surface_t* surf;
  cairo_t* cr;
  Canvas(int w, int h) : surf(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surf)) {}
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
  }
  uint32_t at(int x, int y) {
    cairo_surface_flush(surf);
    const auto* row = cairo_image_surface_get_data(surf) + y * cairo_image_surface_get_stride(surf);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

int luma(uint32_t rgb) { return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)); }

// How two images of the same size differ, colour channel by channel (and alpha, when asked):
// how many differ by more than a step of antialiasing, how many at all, and how many pixels
// of the second are mostly painted.
struct ChannelDifferences {
  int far = 0, near = 0, painted = 0;
};
ChannelDifferences channel_differences(cairo_surface_t* first, cairo_surface_t* second, bool alpha) {
  ChannelDifferences d;
  const int w = cairo_image_surface_get_width(second), h = cairo_image_surface_get_height(second);
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(first) +
                                                      static_cast<size_t>(y) * cairo_image_surface_get_stride(first));
    const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(second) +
                                                      static_cast<size_t>(y) * cairo_image_surface_get_stride(second));
    for (int x = 0; x < w; ++x) {
      d.painted += (b[x] >> 24) > 128;
      for (int shift : {0, 8, 16, 24}) {
        if (shift == 24 && !alpha) continue;
        const int diff = std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF));
        d.far += diff > 2;
        d.near += diff > 0;
      }
    }
  }
  return d;
}

struct RenderTest : ::testing::Test {
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};
  rt::Stage stage;
  RenderTest() { renderer.provide_art_bounds(stage); }
  // A clip showing `symbol` at the stage's centre.
  rt::Clip* centred(const std::string& symbol, int depth = 1) {
    auto* c = stage.root().create<rt::Clip>(symbol, depth);
    c->symbol = symbol;
    c->x = 400;
    c->y = 300;
    return c;
  }
};

}  // namespace

TEST_F(RenderTest, StageIsScaledToFitAndCentredBetweenBlackBars) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0x0000FF);
  stage.root().graphics().rect({0, 0, 400, 300}, 0xFF0000);
  Canvas wide(1000, 600);  // 100-pixel bars left and right
  renderer.draw(wide.cr, stage, 1000, 600);
  EXPECT_EQ(wide.at(50, 300), 0x000000u);
  EXPECT_EQ(wide.at(950, 300), 0x000000u);
  EXPECT_EQ(wide.at(110, 10), 0xFF0000u);
  EXPECT_EQ(wide.at(890, 590), 0x0000FFu);
  Canvas big(1600, 1200);  // scale 2, no bars
  renderer.draw(big.cr, stage, 1600, 1200);
  EXPECT_EQ(big.at(790, 590), 0xFF0000u);
  EXPECT_EQ(big.at(810, 610), 0x0000FFu);
}

TEST_F(RenderTest, AlphaAndVisibilityReachTheChildren) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0x000000);
  rt::Clip* parent = stage.root().create<rt::Clip>("p", 1);
  rt::Clip* kid = parent->create<rt::Clip>("k", 1);
  kid->graphics().rect({0, 0, 100, 100}, 0xFFFFFF);
  parent->alpha = 50;
  Canvas c(800, 600);
  renderer.draw(c.cr, stage, 800, 600);
  EXPECT_NEAR(static_cast<int>(c.at(50, 50) & 0xFF), 128, 2);
  parent->visible = false;
  renderer.draw(c.cr, stage, 800, 600);
  EXPECT_EQ(c.at(50, 50), 0x000000u);
}

TEST_F(RenderTest, EveryBugFrameDrawsAndTheUnusedOnesDoNot) {
  for (int f = 1; f <= 38; ++f) {
    const rt::Rect b = art.bounds("bug", f);
    if (f == 29 || f == 30) {
      EXPECT_TRUE(b.empty()) << f;
      continue;
    }
    ASSERT_FALSE(b.empty()) << "bug frame " << f << " draws nothing";
    // Centred on the origin and no larger than a 64-pixel box.
    EXPECT_GE(b.x0, -32.5) << f;
    EXPECT_LE(b.x1, 32.5) << f;
    EXPECT_GE(b.y0, -32.5) << f;
    EXPECT_LE(b.y1, 32.5) << f;
    EXPECT_GT(b.width(), 40) << f;
    EXPECT_NE(art.sprite("bug", f, 1.0), nullptr) << f;
    EXPECT_NE(art.sprite("bug", f, 40.0 / 60.0), nullptr) << f;
  }
}

TEST_F(RenderTest, KitSymbolsLoadWithTheirFrames) {
  EXPECT_EQ(art.error("bug"), "");
  EXPECT_EQ(art.frames("cage"), 10);
  EXPECT_TRUE(art.bounds("cage", 1).empty());  // open: no web
  EXPECT_FALSE(art.bounds("cage", 10).empty());
  EXPECT_EQ(art.frames("bug_gauge"), 22);
  for (int f = 1; f <= 22; ++f) EXPECT_FALSE(art.bounds("bug_gauge", f).empty()) << f;
  EXPECT_EQ(art.frames("button"), 4);
  EXPECT_TRUE(art.slice("button").has_value());
  EXPECT_TRUE(art.slice("panel").has_value());
  EXPECT_GE(art.frames("background"), 7);
  EXPECT_EQ(art.error("no_such_symbol"), "no such symbol");
  EXPECT_EQ(art.sprite("no_such_symbol", 1, 1.0), nullptr);
}

TEST_F(RenderTest, BrightnessDarkensAndBrightensABug) {
  auto* ball = stage.root().create<game::Ball>("ball", 1);
  ball->goto_and_stop(4);
  ball->x = 400;
  ball->y = 300;
  auto centre_luma = [&](double brightness) {
    ball->brightness = brightness;
    Canvas c(800, 600);
    renderer.draw(c.cr, stage, 800, 600);
    int sum = 0;
    for (int dy = -6; dy <= 6; dy += 3)
      for (int dx = -6; dx <= 6; dx += 3) sum += luma(c.at(400 + dx, 300 + dy));
    return sum;
  };
  const int normal = centre_luma(100), dark = centre_luma(50), bright = centre_luma(180);
  EXPECT_LT(dark, normal * 0.7);
  EXPECT_GT(bright, normal * 1.2);
}

TEST_F(RenderTest, CyrillicTextDrawsInsideItsBox) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0xFFFFFF);
  auto* f = stage.root().create<rt::TextField>("t", 1, 300, 40, rt::TextStyle{.size = 24, .color = 0x000000});
  f->x = 100;
  f->y = 100;
  f->set_text("Жук Ёж");
  Canvas c(800, 600);
  renderer.draw(c.cr, stage, 800, 600);
  int dark_inside = 0, dark_outside = 0;
  for (int y = 90; y < 160; ++y)
    for (int x = 90; x < 420; ++x) {
      const bool inside = x >= 100 && x < 400 && y >= 100 && y < 140;
      if (luma(c.at(x, y)) < 200) ++(inside ? dark_inside : dark_outside);
    }
  EXPECT_GT(dark_inside, 150);
  EXPECT_EQ(dark_outside, 0);
}

TEST_F(RenderTest, WritesAPngAndReportsAFailure) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0x336699);
  const auto path = std::filesystem::temp_directory_path() / "orvik_render_test.png";
  std::string error;
  ASSERT_TRUE(render::write_png(renderer, stage, path.string(), 400, 300, &error)) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), 400);
  cairo_surface_destroy(png);
  std::filesystem::remove(path);
  EXPECT_FALSE(render::write_png(renderer, stage, "/no/such/folder/x.png", 400, 300, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RenderTest, SceneSignatureChangesOnlyWithWhatIsDrawn) {
  rt::Clip* c = stage.root().create<rt::Clip>("c", 1, 3);
  auto* f = stage.root().create<rt::TextField>("t", 2, 100, 20);
  const uint64_t still = render::Renderer::scene_signature(stage);
  stage.tick();
  EXPECT_EQ(render::Renderer::scene_signature(stage), still);
  const std::function<void()> changes[] = {
      [&] { c->x = 1; },          [&] { c->goto_and_stop(2); },          [&] { c->alpha = 50; },
      [&] { f->set_text("Жук"); }, [&] { c->graphics().line_to(5, 5); }, [&] { c->set_mask({0, 0, 9, 9}); },
      [&] { c->set_mask({0, 0, 9, 8}); }, [&] { c->clear_mask(); },      [&] { c->visible = false; },
      [&] { stage.root().create<rt::Clip>("new", 3); },
  };
  uint64_t before = still;
  for (const auto& change : changes) {
    change();
    const uint64_t after = render::Renderer::scene_signature(stage);
    EXPECT_NE(after, before);
    before = after;
  }
  c->x = 99;  // what a hidden clip does is not seen
  EXPECT_EQ(render::Renderer::scene_signature(stage), before);
}

TEST_F(RenderTest, AMaskHidesWhatLiesOutsideItAndLeavesWhatLiesInsideAlone) {
  // A board of tumbling bugs, a line across it and a text over its edge, on a plain backdrop.
  // The board's mask (nested inside the stage's scaling, at an output size with a fractional
  // scale) must cut all of them; the inner clip's own mask cuts further.
  stage.root().graphics().rect({0, 0, 800, 600}, 0x203040);
  rt::Clip* board = stage.root().create<rt::Clip>("board", 1);
  board->x = 150.5, board->y = 100.25, board->xscale = board->yscale = 120;
  for (int k = 0; k < 6; ++k) {
    rt::Clip* bug = board->create<rt::Clip>("b" + std::to_string(k), k + 1);
    bug->symbol = "bug";
    bug->art_frame = 1 + k;
    bug->x = -30 + 70.0 * k, bug->y = 40 + 25.0 * k, bug->rotation = 33.0 * k;
  }
  rt::Graphics& line = board->create<rt::Clip>("line", 20)->graphics();
  line.line_style(5, 0xFFEE00);
  line.move_to(-60, 20);
  line.line_to(420, 250);
  auto* text = board->create<rt::TextField>("t", 21, 300, 40, rt::TextStyle{.size = 22, .color = 0xFFFFFF});
  text->x = 250, text->y = 150;
  text->set_text("Скарабей");
  rt::Clip* inner = board->create<rt::Clip>("inner", 22);
  inner->graphics().rect({0, 0, 500, 30}, 0xFF00FF);
  inner->x = -100, inner->y = 200;
  const int w = 1000, h = 700;
  auto snap = [&](Canvas& c) { renderer.draw(c.cr, stage, w, h); };
  Canvas unmasked(w, h), masked(w, h), backdrop(w, h);
  snap(unmasked);
  board->visible = false;
  snap(backdrop);
  board->visible = true;
  const rt::Rect mask{0, 0, 300, 220};
  board->set_mask(mask);
  const rt::Rect inner_mask{150, -10, 500, 20};  // reaches out of the board's mask on the right
  inner->set_mask(inner_mask);
  snap(masked);

  const rt::Matrix to_out = render::Renderer::stage_to_output(w, h) * board->transform();
  const rt::Rect outer = to_out.map_rect(mask);
  const rt::Rect inner_out = (to_out * inner->transform()).map_rect(inner_mask);
  int outside = 0, inside = 0, differs = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool out = x + 1 <= std::floor(outer.x0) || x >= std::ceil(outer.x1) || y + 1 <= std::floor(outer.y0) ||
                       y >= std::ceil(outer.y1);
      const bool in = x >= std::ceil(outer.x0) && x + 1 <= std::floor(outer.x1) && y >= std::ceil(outer.y0) &&
                      y + 1 <= std::floor(outer.y1);
      const bool in_inner_row = y >= std::ceil(inner_out.y0) && y + 1 <= std::floor(inner_out.y1);
      const bool cut_by_inner = in_inner_row && x + 1 <= std::floor(inner_out.x0);
      const bool in_inner = in_inner_row && x >= std::ceil(inner_out.x0);
      differs += unmasked.at(x, y) != backdrop.at(x, y);
      if (out) {
        ++outside;
        ASSERT_EQ(masked.at(x, y), backdrop.at(x, y)) << "outside the mask at " << x << "," << y;
      } else if (in && !cut_by_inner && (!in_inner_row || in_inner)) {
        ++inside;
        ASSERT_EQ(masked.at(x, y), unmasked.at(x, y)) << "inside the mask at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(outside, 0);
  EXPECT_GT(inside, 0);
  EXPECT_GT(differs, 1000);  // the board really draws across the mask's edge
  // The inner strip shows only where both masks hold: magenta inside, the backdrop to its left.
  const int row = static_cast<int>((inner_out.y0 + inner_out.y1) / 2);
  EXPECT_EQ(masked.at(static_cast<int>(inner_out.x0) + 3, row), 0xFF00FFu);
  EXPECT_EQ(masked.at(static_cast<int>(inner_out.x0) - 3, row), backdrop.at(static_cast<int>(inner_out.x0) - 3, row));
  EXPECT_EQ(masked.at(static_cast<int>(outer.x1) + 3, row), backdrop.at(static_cast<int>(outer.x1) + 3, row));
  // The board's size takes no notice of its mask.
  EXPECT_GT(board->bounds_in_parent().x1, board->x + 300 * 1.2);
}

TEST_F(RenderTest, OneLineFieldsClipLongTextAndKeepTheCaretInView) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0xFFFFFF);
  auto make = [&](const char* name, double y, bool editable, rt::Align align, const char* text) {
    auto* f = stage.root().create<rt::TextField>(name, static_cast<int>(y), 141, 22,
                                                 rt::TextStyle{.size = 15, .color = 0x000000, .align = align});
    f->x = 100;
    f->y = y;
    f->editable = editable;
    f->set_text(text);
    return f;
  };
  make("long", 100, false, rt::Align::Left, "Александра Константиновна");
  auto* typed = make("typed", 200, true, rt::Align::Left, "Александра Константиновна");
  stage.set_focus(typed);
  make("short", 300, false, rt::Align::Center, "Ай");
  Canvas c(800, 600);
  renderer.draw(c.cr, stage, 800, 600);
  auto dark_in = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += luma(c.at(x, y)) < 300;
    return n;
  };
  // The long name stays on its line and runs to the box's edge (not wrapped out of sight)...
  EXPECT_GT(dark_in(220, 241, 100, 122), 10);
  EXPECT_EQ(dark_in(241, 300, 95, 130), 0);  // ...and is clipped there
  // The edited field shows its end, where the caret is: the last letters, not the first.
  EXPECT_GT(dark_in(200, 241, 200, 222), 10);
  EXPECT_EQ(dark_in(100, 106, 200, 222), 0);
  // A short centred text sits in the middle of its box.
  EXPECT_EQ(dark_in(100, 150, 300, 322), 0);
  EXPECT_GT(dark_in(155, 190, 300, 322), 10);
}

TEST_F(RenderTest, AQuarterTurnedBugIsItsUprightPixelsTurned) {
  // Whatever is drawn to get there (a raster turned beforehand, now a plain copy), a bug turned a
  // quarter is pixel for pixel the upright one turned about its origin.
  auto* bug = stage.root().create<rt::Clip>("bug", 1);
  bug->symbol = "bug";
  bug->art_frame = 4;
  bug->x = 400;
  bug->y = 300;
  Canvas upright(800, 600);
  renderer.draw(upright.cr, stage, 800, 600);
  for (int turn = 1; turn <= 3; ++turn) {
    bug->rotation = 90.0 * turn;
    Canvas turned(800, 600);
    renderer.draw(turned.cr, stage, 800, 600);
    int differing = 0, painted = 0;
    for (int dy = -40; dy < 40; ++dy) {
      for (int dx = -40; dx < 40; ++dx) {
        // The pixel whose centre is (dx + .5, dy + .5) from the origin, turned clockwise.
        int tx = dx, ty = dy;
        for (int k = 0; k < turn; ++k) std::tie(tx, ty) = std::pair{-ty - 1, tx};
        const uint32_t a = upright.at(400 + dx, 300 + dy), b = turned.at(400 + tx, 300 + ty);
        painted += a != 0;
        differing += a != b;
      }
    }
    EXPECT_GT(painted, 1000) << turn;
    EXPECT_EQ(differing, 0) << turn;
  }
}

TEST_F(RenderTest, FullScreenArtIsKeptOpaqueAndBandsMeetWithoutASeam) {
  // The backgrounds have no transparent margin, so they are copied rather than blended.
  const render::Sprite* bg = art.sprite("background", 1, 1.8);
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->opaque);
  EXPECT_EQ(bg->area.x0, 0);
  EXPECT_EQ(bg->area.y0, 0);
  EXPECT_EQ(cairo_image_surface_get_width(bg->surface), 1440);
  EXPECT_EQ(cairo_image_surface_get_height(bg->surface), 1080);
  // Large art is made in bands: every band in its place, the same picture as one made whole
  // (librsvg's own rendering of the document, at most a step of antialiasing apart).
  const render::Sprite* banded = art.sprite("menu_picture", 1, 2.0);
  ASSERT_NE(banded, nullptr);
  const int w = cairo_image_surface_get_width(banded->surface), h = cairo_image_surface_get_height(banded->surface);
  ASSERT_GT(static_cast<long long>(w) * h * 4, static_cast<long long>(render::ArtCache::kLargeBytes));
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (const auto& f : art::art_files()) {
    if (f.name != "menu/menu_picture.svg" && f.name != "menu/menu_picture") continue;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(f.data.data()), f.data.size(), nullptr);
    ASSERT_NE(handle, nullptr);
    cairo_t* cr = cairo_create(whole);
    cairo_scale(cr, 2, 2);
    const RsvgRectangle vp{0, 0, 800, 600};
    rsvg_handle_render_document(handle, cr, &vp, nullptr);
    cairo_destroy(cr);
    g_object_unref(handle);
  }
  cairo_surface_flush(whole);
  cairo_surface_flush(banded->surface);
  const auto [far, near, painted] = channel_differences(banded->surface, whole, false);
  cairo_surface_destroy(whole);
  EXPECT_EQ(far, 0);
  EXPECT_LT(near, w * h / 100);
}

TEST_F(RenderTest, ASmallFrameOfALargeDocumentIsTheDocumentsOwnPixels) {
  // A landmark (a few dozen units of an 800x600 map, its sketch under a filter) is made from a
  // copy of the document cut to it: the pixels must be where and what librsvg draws for the
  // whole document.
  for (int frame : {1, 2}) {
    const render::Sprite* sp = art.sprite("map_landmark", frame, 2.0);
    ASSERT_NE(sp, nullptr);
    const int w = cairo_image_surface_get_width(sp->surface), h = cairo_image_surface_get_height(sp->surface);
    ASSERT_LT(static_cast<double>(w) * h * 4, 1600.0 * 1200.0);
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (const auto& f : art::art_files()) {
      if (f.name.find("map_landmark") == std::string::npos) continue;
      RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(f.data.data()), f.data.size(), nullptr);
      ASSERT_NE(handle, nullptr);
      cairo_t* cr = cairo_create(whole);
      cairo_scale(cr, sp->scale, sp->scale);
      cairo_translate(cr, -sp->area.x0, -sp->area.y0);
      const RsvgRectangle vp{0, 0, 800, 600};
      rsvg_handle_render_layer(handle, cr, ("#frame" + std::to_string(frame)).c_str(), &vp, nullptr);
      cairo_destroy(cr);
      g_object_unref(handle);
    }
    cairo_surface_flush(whole);
    const auto [far, near, painted] = channel_differences(sp->surface, whole, true);
    cairo_surface_destroy(whole);
    EXPECT_GT(painted, w * h / 10) << frame;
    EXPECT_EQ(far, 0) << frame;
  }
}

TEST_F(RenderTest, TheArtBudgetLetsOldArtGoButKeepsWhatTheFrameShows) {
  // Bugs at many scales, one frame after another, under a budget a few of them fill.
  auto* bug = stage.root().create<rt::Clip>("bug", 1);
  bug->symbol = "bug";
  bug->x = 400;
  bug->y = 300;
  auto* other = stage.root().create<rt::Clip>("other", 2);
  other->symbol = "bug";
  other->art_frame = 7;
  other->x = 200;
  other->y = 200;
  other->xscale = other->yscale = 300;
  art.set_budget(400'000);
  Canvas c(800, 600);
  render::ShownFrame shown;
  for (int k = 0; k < 30; ++k) {
    bug->art_frame = 1 + k % 8;
    bug->xscale = bug->yscale = 100 + 7 * k;
    renderer.draw_changes(c.cr, stage, 800, 600, shown, true);
    // The two shown now may exceed the budget between them; nothing else stays.
    EXPECT_LE(art.cached_bytes(), 400'000u + 2 * 4 * 200 * 200) << k;
  }
  // And what is on the target is still exactly the scene.
  Canvas whole(800, 600);
  render::ArtCache fresh(art::art_files(), 0);
  render::Renderer r(fresh);
  r.draw(whole.cr, stage, 800, 600);
  int differing = 0;
  for (int y = 0; y < 600; y += 2)
    for (int x = 0; x < 800; x += 2) differing += c.at(x, y) != whole.at(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, AnEllipsizedFieldEndsATooLongTextWithDotsAndLeavesAShortOneAlone) {
  stage.root().graphics().rect({0, 0, 800, 600}, 0xFFFFFF);
  auto make = [&](double y, bool ellipsize, rt::Align align, const char* text) {
    auto* f = stage.root().create<rt::TextField>("f" + std::to_string(static_cast<int>(y)), static_cast<int>(y), 141,
                                                 22, rt::TextStyle{.size = 15, .color = 0x000000, .align = align,
                                                                   .ellipsize = ellipsize});
    f->x = 100;
    f->y = y;
    f->set_text(text);
    return f;
  };
  auto* cut = make(100, true, rt::Align::Left, "Александра Константиновна");
  make(150, false, rt::Align::Left, "Александра Константиновна");
  make(200, true, rt::Align::Center, "Ай");
  make(250, false, rt::Align::Center, "Ай");
  Canvas c(800, 600);
  renderer.draw(c.cr, stage, 800, 600);
  auto dark = [&](int x, int y) { return luma(c.at(x, y)) < 300; };
  // The rightmost inked column of a line, and how tall the ink is in its last few columns.
  auto ink_end = [&](int y0) {
    int end = -1;
    for (int x = 100; x < 260; ++x)
      for (int y = y0; y < y0 + 22; ++y) end = dark(x, y) ? x : end;
    return end;
  };
  auto tail_height = [&](int y0, int end) {
    int top = 1000, bottom = -1;
    for (int x = end - 8; x <= end; ++x)
      for (int y = y0; y < y0 + 22; ++y)
        if (dark(x, y)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  };
  // Cut at a whole letter and ended with "…": the last ink is three low dots inside the box...
  const int end = ink_end(100);
  EXPECT_LT(end, 241);
  EXPECT_LE(tail_height(100, end), 4);
  // ...where the plain field runs into the box's edge with a letter cut through.
  EXPECT_GE(ink_end(150), 239);
  EXPECT_GE(tail_height(150, ink_end(150)), 7);
  EXPECT_EQ(cut->text(), "Александра Константиновна");  // the field's text itself stays whole
  // A text that fits is drawn as without the flag, in the same place.
  for (int y = 0; y < 22; ++y)
    for (int x = 100; x < 241; ++x) ASSERT_EQ(c.at(x, 200 + y), c.at(x, 250 + y)) << x << "," << y;
}

TEST_F(RenderTest, LargeArtGrowingTickByTickIsMadeAtFewScalesAndAtItsOwnScaleOnceAtRest) {
  // A combo's rays open out over the board at full screen while a bug grows in beside them.
  auto* rays = centred("combo_rays");
  auto* bug = stage.root().create<rt::Clip>("bug", 2);
  bug->symbol = "bug";
  bug->x = 100;
  bug->y = 100;
  Canvas c(1920, 1080);
  render::ShownFrame shown;
  const double out = 1080.0 / 600;  // output pixels per stage unit
  auto draw = [&] {
    stage.tick();
    renderer.draw_changes(c.cr, stage, 1920, 1080, shown, true);
  };
  for (int t = 0; t < 12; ++t) {
    rays->xscale = rays->yscale = 100 + 6 * t;
    bug->xscale = bug->yscale = 100 + 3 * t;
    draw();
    // The rays, megabytes at each scale, are not made anew every tick; the small bug is, and
    // so drawn one to one.
    if (t > 0) {
      EXPECT_FALSE(art.ready("combo_rays", 1, out * rays->xscale / 100)) << t;
    }
    EXPECT_TRUE(art.ready("bug", 1, out * bug->xscale / 100)) << t;
  }
  // A pause of one tick in the movement (the combo's rays make one) is not rest: nothing is made
  // for it, but the frame asks to be drawn again on the next tick.
  stage.tick();
  EXPECT_TRUE(renderer.draw_changes(c.cr, stage, 1920, 1080, shown, true).settling);
  EXPECT_FALSE(art.ready("combo_rays", 1, out * rays->xscale / 100));
  rays->xscale = rays->yscale = 180;
  draw();
  EXPECT_FALSE(art.ready("combo_rays", 1, out * 1.8));
  // At rest for two ticks, the rays are made at their own scale again, and a still frame after
  // that asks for nothing more.
  draw();
  EXPECT_FALSE(art.ready("combo_rays", 1, out * 1.8));
  draw();
  EXPECT_TRUE(art.ready("combo_rays", 1, out * 1.8));
  stage.tick();
  EXPECT_FALSE(renderer.draw_changes(c.cr, stage, 1920, 1080, shown, true).settling);
}

TEST_F(RenderTest, ArtTakenFromTheFrameBeforeStaysCachedWhenEverythingElseIsLetGo) {
  // The draw list takes a still bug's entry from the frame before without looking its art up:
  // its raster must still count as shown, with a budget that lets go of all the rest at every
  // frame while a bug beside it grows, a new raster each tick.
  art.set_budget(1);
  auto* still = centred("bug");
  auto* grows = centred("bug", 2);
  grows->x = 200;
  Canvas c(1920, 1080), whole(1920, 1080);
  render::ShownFrame shown;
  const double out = 1080.0 / 600;
  for (int t = 0; t < 6; ++t) {
    grows->xscale = grows->yscale = 100 + 5 * t;
    stage.tick();
    renderer.draw_changes(c.cr, stage, 1920, 1080, shown, true);
    EXPECT_TRUE(art.ready("bug", still->current_frame(), out)) << t;
  }
  render::Renderer afresh(art);
  afresh.draw(whole.cr, stage, 1920, 1080);
  const ChannelDifferences d = channel_differences(c.surf, whole.surf, false);
  EXPECT_EQ(d.near, 0);
}

TEST_F(RenderTest, ArtTooLargeToResampleOnTheSpotGrowsFromTheLadderAt3840x2160) {
  // A callout's ribbon growing in at 3840x2160 is too large for the art cache to resample on the
  // spot and smaller than a sixteenth of the output: it is made at the ladder's steps, not at
  // each tick's own scale (a raster of megabytes a tick).
  auto* ribbon = centred("callout_ribbon");
  Canvas c(3840, 2160);
  render::ShownFrame shown;
  const double out = 2160.0 / 600;
  const rt::Rect b = art.bounds("callout_ribbon", 1);
  ASSERT_FALSE(b.empty());
  // About 400,000 pixels: above what is resampled on the spot, below a sixteenth of the output.
  const double base = std::sqrt(400'000.0 / (b.width() * b.height())) / out;
  ASSERT_GT(b.width() * b.height() * out * out * base * base, render::ArtCache::kResamplePixels);
  for (int t = 0; t < 6; ++t) {
    ribbon->xscale = ribbon->yscale = 100 * base * (1 + 0.01 * t);
    stage.tick();
    renderer.draw_changes(c.cr, stage, 3840, 2160, shown, true);
    if (t > 0) {
      EXPECT_FALSE(art.ready("callout_ribbon", 1, out * ribbon->xscale / 100)) << t;
    }
  }
}

TEST_F(RenderTest, LargeArtOnTheMoveAt3840x2160TakesAStepBelowOneWiderThanABandedRaster) {
  // A combo's rays opening out at 3840x2160: the ladder's step of 4 pixels a unit would be a
  // raster of 6 MB; while they move, the step below it (4 MB) is widened instead.
  auto* rays = centred("combo_rays");
  Canvas c(3840, 2160);
  render::ShownFrame shown;
  const double out = 2160.0 / 600, below = std::exp2(7.0 / 4), wide = 4.0;
  const rt::Rect b = art.bounds("combo_rays", 1);
  ASSERT_LE(b.width() * b.height() * below * below * 4, render::ArtCache::kLargeBytes);
  ASSERT_GT(b.width() * b.height() * wide * wide * 4, render::ArtCache::kLargeBytes);
  for (int t = 0; t < 7; ++t) {
    rays->xscale = rays->yscale = 100 + 3 * t;  // 3.6 to 4.25 pixels a unit
    stage.tick();
    renderer.draw_changes(c.cr, stage, 3840, 2160, shown, true);
  }
  EXPECT_TRUE(art.ready("combo_rays", 1, below));
  EXPECT_FALSE(art.ready("combo_rays", 1, wide));
  // At rest it is made at its own scale, however large.
  for (int t = 0; t < 2; ++t) {
    stage.tick();
    renderer.draw_changes(c.cr, stage, 3840, 2160, shown, true);
  }
  EXPECT_TRUE(art.ready("combo_rays", 1, out * 1.18));
}

TEST(ArtCacheTest, ASwellInTheWindowIsResampledFromTheLadderStepAboveAndLooksLikeTheArt) {
  // A bursting bug swells a little every tick. In the window (nothing waits for art) each tick's
  // scale comes at once from the one raster made at the ladder's step above it, not a raster
  // from the art per tick; and it is the art at that scale but for antialiasing.
  render::ArtCache art(art::art_files(), 1);
  render::ArtCache exact(art::art_files(), 0);
  const double rest = 1.8;
  ASSERT_NE(art.sprite("bug", 3, rest), nullptr);
  const double step = std::exp2(std::ceil(4 * std::log2(rest * 1.03)) / 4);  // above every swell below
  bool pending = false;
  EXPECT_EQ(art.sprite("bug", 3, rest * 1.03, 0, false, &pending, true, true), nullptr);
  EXPECT_TRUE(pending);
  while (art.in_flight() > 0) art.collect();
  EXPECT_TRUE(art.ready("bug", 3, step));
  for (double swell : {1.03, 1.05, 1.07, 1.09}) {
    const double scale = rest * swell;
    ASSERT_LE(scale, step);
    pending = false;
    const render::Sprite* sp = art.sprite("bug", 3, scale, 0, false, &pending, true, true);
    ASSERT_NE(sp, nullptr) << swell;
    EXPECT_FALSE(pending);
    EXPECT_EQ(art.in_flight(), 0u) << swell;
    const render::Sprite* made = exact.sprite("bug", 3, scale);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(sp->scale, made->scale);
    EXPECT_EQ(sp->area.x0, made->area.x0);
    EXPECT_EQ(sp->area.y0, made->area.y0);
    ASSERT_EQ(cairo_image_surface_get_width(sp->surface), cairo_image_surface_get_width(made->surface));
    ASSERT_EQ(cairo_image_surface_get_height(sp->surface), cairo_image_surface_get_height(made->surface));
    // Softer where the art has a sharp edge, by a level or two on average (measured: 1.7, and
    // 1.1-1.4 % of the channels by more than 24).
    long sum = 0, far = 0, channels = 0, painted = 0;
    const int w = cairo_image_surface_get_width(sp->surface), h = cairo_image_surface_get_height(sp->surface);
    for (int y = 0; y < h; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sp->surface) +
                                                        static_cast<size_t>(y) * cairo_image_surface_get_stride(sp->surface));
      const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(made->surface) +
                                                        static_cast<size_t>(y) * cairo_image_surface_get_stride(made->surface));
      for (int x = 0; x < w; ++x) {
        painted += (b[x] >> 24) > 128;
        for (int shift : {0, 8, 16, 24}) {
          const int diff = std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF));
          sum += diff, far += diff > 24, ++channels;
        }
      }
    }
    EXPECT_GT(painted, 2000) << swell;
    EXPECT_LT(static_cast<double>(sum) / static_cast<double>(channels), 3.0) << swell;
    EXPECT_LT(far, channels / 33) << swell;
  }
  // Turned, the same: a quarter-turned copy of the resampled raster, still nothing asked for.
  EXPECT_NE(art.sprite("bug", 3, rest * 1.04, 1, false, &pending, true, true), nullptr);
  EXPECT_EQ(art.in_flight(), 0u);
}

TEST_F(RenderTest, ABugGlancingAsideAndBackMakesEachPoseOnce) {
  // A glance turns a bug out to 14 degrees and back along a sine: the way back passes the same
  // angles as the way out, some of them a rounding error apart.
  bool apart = false;
  for (int k = 1; k < 4; ++k) apart = apart || std::sin(M_PI * k / 8) != std::sin(M_PI * (8 - k) / 8);
  ASSERT_TRUE(apart);
  auto* bug = stage.root().create<rt::Clip>("bug", 1);
  bug->symbol = "bug";
  bug->x = 300;
  bug->y = 200;
  Canvas c(1920, 1080);
  render::ShownFrame shown;
  std::vector<long long> made;
  for (int k = 0; k <= 8; ++k) {
    bug->rotation = 14.0 * std::sin(M_PI * k / 8);
    stage.tick();
    const long long before = renderer.pictures_drawn();
    renderer.draw_changes(c.cr, stage, 1920, 1080, shown, true);
    made.push_back(renderer.pictures_drawn() - before);
  }
  // Out: a new pose at each of the four turned ticks; back: none.
  EXPECT_EQ(made, (std::vector<long long>{0, 1, 1, 1, 1, 0, 0, 0, 0}));
}
