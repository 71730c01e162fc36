// Drawing only what changed must give the frame a full redraw gives, pixel for pixel: random
// scenes (art upright, quarter-turned and at any angle and scale, opaque backgrounds, nine-slice
// panels, line drawings, text with a caret, nested clips, masks) go through random changes, and after
// each change the frame updated in place is compared with one drawn whole.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "art/art_files.h"
#include "render/damage.h"
#include "render/renderer.h"
#include "runtime/text_field.h"

using namespace orvik;

namespace {

struct Image {
  cairo_surface_t* surf;
  int w, h;
  Image(int width, int height)
      : surf(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), w(width), h(height) {}
  ~Image() { cairo_surface_destroy(surf); }
  uint32_t at(int x, int y) const {
    cairo_surface_flush(surf);
    const auto* row = cairo_image_surface_get_data(surf) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surf);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

// The first pixel where two images differ, as text ("" when they are the same).
std::string first_difference(const Image& a, const Image& b) {
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.at(x, y) != b.at(x, y)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%d, %d): %06x updated, %06x whole", x, y, a.at(x, y), b.at(x, y));
        return buf;
      }
  return "";
}

// A random scene and random changes to it.
class Scene {
 public:
  Scene(rt::Stage& stage, uint32_t seed) : stage_(stage), rng_(seed) {
    if (pick(3) > 0) {
      rt::Clip* bg = add(stage_.root(), "background");
      bg->art_frame = 1 + pick(7);
      bg->x = bg->y = 0;
      bg->rotation = 0;
      bg->xscale = bg->yscale = 100;
      bg->alpha = pick(4) ? 100 : 70;
    }
    for (int k = 0; k < 14; ++k) add_random(stage_.root());
    rt::Clip* group = stage_.root().create<rt::Clip>("group", 500);
    group->x = 200, group->y = 150;
    if (pick(2)) mask(*group);
    clips_.push_back(group->ref());
    for (int k = 0; k < 6; ++k) add_random(*group);
  }

  void change() {
    const int n = 1 + pick(3);
    for (int k = 0; k < n; ++k) change_one();
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  rt::Clip* add(rt::Clip& parent, const std::string& symbol) {
    rt::Clip* c = parent.create<rt::Clip>("c" + std::to_string(next_), next_);
    ++next_;
    c->symbol = symbol;
    place(*c);
    clips_.push_back(c->ref());
    return c;
  }

  void place(rt::Clip& c) {
    c.x = pick(2) ? 60.0 * pick(14) : real(-40, 840);
    c.y = pick(2) ? 60.0 * pick(10) : real(-40, 640);
    c.rotation = pick(3) ? 90.0 * pick(4) : real(0, 360);
    c.xscale = c.yscale = pick(3) ? 100 : real(40, 180);
  }

  void add_random(rt::Clip& parent) {
    switch (pick(6)) {
      case 0:
      case 1: {
        rt::Clip* bug = add(parent, "bug");
        bug->art_frame = 1 + pick(28);
        break;
      }
      case 2: {
        rt::Clip* panel = add(parent, pick(2) ? "panel" : "menu_name_panel");
        panel->rotation = 0;
        panel->art_size = rt::Point{real(60, 300), real(40, 200)};
        break;
      }
      case 3: {
        auto* f = parent.create<rt::TextField>("t" + std::to_string(next_), next_, real(60, 260), real(20, 60),
                                               rt::TextStyle{.size = real(10, 26), .bold = pick(2) == 0,
                                                             .color = static_cast<uint32_t>(rng_() & 0xFFFFFF),
                                                             .align = static_cast<rt::Align>(pick(3)),
                                                             .multiline = pick(3) == 0,
                                                             .outline = pick(3) == 0 ? 2.0 : 0.0});
        ++next_;
        f->x = real(0, 700);
        f->y = real(0, 560);
        f->rotation = pick(5) ? 0 : real(-20, 20);
        f->set_text(text());
        if (pick(3) == 0) {
          f->editable = true;
          stage_.set_focus(f);
        }
        clips_.push_back(f->ref());
        break;
      }
      case 4: {
        rt::Clip* c = parent.create<rt::Clip>("g" + std::to_string(next_), next_);
        ++next_;
        lines(*c);
        c->x = real(0, 600), c->y = real(0, 500);
        clips_.push_back(c->ref());
        break;
      }
      default: {
        rt::Clip* c = add(parent, pick(2) ? "bomb_blast" : "cage");
        c->art_frame = 1 + pick(10);
        break;
      }
    }
  }

  std::string text() {
    static const char* words[] = {"Жук", "скарабей", "Orvik", "12 345", "Ёж", "бомба", "уровень 3-2", ""};
    std::string t;
    for (int k = 0, n = 1 + pick(4); k < n; ++k) t += std::string(k ? " " : "") + words[pick(8)];
    return t;
  }

  // A mask somewhere about the clip's own origin, so that it cuts some of what the clip draws.
  void mask(rt::Clip& c) {
    const double x = real(-80, 150), y = real(-80, 120);
    c.set_mask({x, y, x + real(0, 400), y + real(0, 300)});
  }

  void lines(rt::Clip& c) {
    auto& g = c.graphics();
    g.clear();
    if (pick(2)) g.rect({0, 0, real(5, 200), real(5, 150)}, static_cast<uint32_t>(rng_() & 0xFFFFFF), pick(2) ? 100 : 50);
    g.line_style(pick(3) ? real(0, 6) : 0, static_cast<uint32_t>(rng_() & 0xFFFFFF), pick(2) ? 100 : 60);
    g.move_to(real(-20, 200), real(-20, 200));
    for (int k = 0, n = 1 + pick(4); k < n; ++k) g.line_to(real(-20, 200), real(-20, 200));
  }

  void change_one() {
    if (clips_.empty() || pick(12) == 0) {
      rt::Clip* parent = clips_.empty() || pick(3) ? nullptr : clips_[pick(static_cast<int>(clips_.size()))].get();
      add_random(parent ? *parent : stage_.root());
      return;
    }
    const size_t i = static_cast<size_t>(pick(static_cast<int>(clips_.size())));
    rt::Clip* c = clips_[i].get();
    if (!c) {
      clips_.erase(clips_.begin() + static_cast<long>(i));
      return;
    }
    switch (pick(14)) {
      case 0: c->x += pick(2) ? 60 * (pick(3) - 1) : real(-30, 30); break;
      case 1: c->y += pick(2) ? 1 : real(-30, 30); break;
      case 2: c->rotation = pick(2) ? 90.0 * pick(4) : c->rotation + real(-20, 20); break;
      case 3: c->xscale = c->yscale = pick(2) ? 100 : real(50, 160); break;
      case 4: c->art_frame = 1 + pick(c->symbol == "bug" ? 38 : 10); break;
      case 5: c->alpha = pick(3) ? 100 : real(0, 100); break;
      case 6: c->brightness = pick(2) ? 100 : real(40, 220); break;
      case 7: c->visible = !c->visible; break;
      case 8: c->remove(); break;
      case 9:
        if (auto* f = dynamic_cast<rt::TextField*>(c)) {
          f->set_text(text());
          if (f->editable && pick(2)) f->insert_text("ж");
        } else {
          lines(*c);
        }
        break;
      case 10:
        // In front of or behind another: a sibling, or a free depth.
        if (rt::Clip* parent = c->parent()) {
          const auto siblings = parent->children();
          if (pick(2)) {
            c->swap_depths(*siblings[pick(static_cast<int>(siblings.size()))]);
          } else {
            c->swap_depths(1 + pick(next_ + 2));
          }
        }
        break;
      case 11:
        if (c->art_size) c->art_size = rt::Point{real(60, 300), real(40, 200)};
        break;
      case 12:
        if (pick(3)) {
          mask(*c);
        } else {
          c->clear_mask();
        }
        break;
      default:
        // A tick: the caret blinks, and removed clips are really gone (their addresses free).
        stage_.tick();
        break;
    }
  }

  rt::Stage& stage_;
  std::mt19937 rng_;
  std::vector<rt::ClipRef> clips_;
  int next_ = 1;
};

struct Size {
  int w, h;
};

// Runs a scene through its changes at one output size, comparing after each change; returns
// how many of the updates redrew less than the whole stage.
int compare_updates(render::ArtCache& art, uint32_t seed, Size size, int steps, bool async) {
  render::Renderer renderer(art);
  rt::Stage stage;
  renderer.provide_art_bounds(stage);
  Scene scene(stage, seed);
  Image updated(size.w, size.h), whole(size.w, size.h);
  render::ShownFrame shown;
  cairo_t* cr = cairo_create(updated.surf);
  int partial = 0;
  const long long stage_area = static_cast<long long>(size.w) * size.h;
  for (int step = 0; step <= steps; ++step) {
    if (step > 0) scene.change();
    // The game's own way: art left to the workers, drawn over until it has all come; or with
    // every raster made on the spot.
    render::FrameUpdate u;
    for (int tries = 0; tries < 30000; ++tries) {
      u = renderer.draw_changes(cr, stage, size.w, size.h, shown, !async);
      // Held for art still on its way: nothing drawn, the target keeps its frame.
      if (u.waiting) {
        EXPECT_TRUE(u.rects.empty());
      }
      if (!u.waiting && !u.provisional) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(u.waiting || u.provisional) << "art never came";
    long long area = 0;
    for (const auto& r : u.rects) area += r.area();
    if (step > 0 && area > 0 && area * 2 < stage_area) ++partial;
    // The rectangles drawn are disjoint.
    for (size_t i = 0; i < u.rects.size(); ++i)
      for (size_t j = i + 1; j < u.rects.size(); ++j) EXPECT_FALSE(render::overlaps(u.rects[i], u.rects[j]));
    cairo_t* wc = cairo_create(whole.surf);
    renderer.draw(wc, stage, size.w, size.h);
    cairo_destroy(wc);
    const std::string diff = first_difference(updated, whole);
    if (!diff.empty()) {
      ADD_FAILURE() << "seed " << seed << ", " << size.w << "x" << size.h << ", step " << step << ": " << diff;
      break;
    }
  }
  cairo_destroy(cr);
  return partial;
}

}  // namespace

TEST(DamageTest, UpdatedFramesEqualWholeRedrawsPixelForPixel) {
  render::ArtCache art(art::art_files());
  // The game's window, full screen with fractional bars, a small output, and 1080p.
  const Size sizes[] = {{800, 600}, {1000, 700}, {640, 480}, {1920, 1080}};
  int partial = 0, updates = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    for (const Size& size : sizes) {
      const int steps = size.w > 1000 ? 8 : 25;
      partial += compare_updates(art, seed, size, steps, seed % 3 == 1);
      updates += steps;
    }
  }
  // Most updates must really be partial, or the comparison proves nothing.
  EXPECT_GT(partial, updates / 2) << partial << " of " << updates;
}

TEST(DamageTest, AStillSceneDrawsNothingAndANewSizeDrawsAll) {
  render::ArtCache art(art::art_files(), 0);
  render::Renderer renderer(art);
  rt::Stage stage;
  renderer.provide_art_bounds(stage);
  Scene scene(stage, 42);
  Image img(900, 600);
  cairo_t* cr = cairo_create(img.surf);
  render::ShownFrame shown;
  auto u = renderer.draw_changes(cr, stage, 900, 600, shown);
  ASSERT_EQ(u.rects.size(), 1u);
  EXPECT_EQ(u.rects[0], (render::PixelRect{0, 0, 900, 600}));  // the bars too, once
  EXPECT_TRUE(renderer.draw_changes(cr, stage, 900, 600, shown).rects.empty());
  stage.root().create<rt::Clip>("dot", 9999)->graphics().rect({10, 10, 12, 12}, 0xFF0000);
  u = renderer.draw_changes(cr, stage, 900, 600, shown);
  // Only round the dot (output 60..62, with a pixel and a half for antialiasing): its drawing is
  // copied from a picture of its own, so no tile is drawn round it.
  ASSERT_EQ(u.rects.size(), 1u);
  EXPECT_EQ(u.rects[0], (render::PixelRect{58, 8, 64, 14}));
  // An outline that moves redraws the strips along its lines, not the boxes round it.
  rt::Graphics& outline = stage.root().create<rt::Clip>("outline", 9998)->graphics();
  auto draw_outline = [&](double y) {
    outline.clear();
    outline.line_style(1, 0xFFFFFF);
    outline.move_to(100, y);
    outline.line_to(400, y);
    outline.line_to(400, y + 100);
    outline.line_to(100, y + 100);
    outline.line_to(100, y);
  };
  draw_outline(200);
  renderer.draw_changes(cr, stage, 900, 600, shown);
  draw_outline(260);
  long long area = 0;
  for (const auto& r : renderer.draw_changes(cr, stage, 900, 600, shown).rects) area += r.area();
  EXPECT_GT(area, 0);
  EXPECT_LT(area, 300 * 100 / 4);  // a box would be 300x100 twice
  shown.forget();
  u = renderer.draw_changes(cr, stage, 900, 600, shown);
  EXPECT_EQ(u.rects, (std::vector<render::PixelRect>{{0, 0, 900, 600}}));
  cairo_destroy(cr);
}

TEST(DamageTest, AnLOfDamageIsCutApartRatherThanBoxed) {
  // A row and a column of the board changing: joined, their box; cut apart, about their area.
  const render::PixelRect bounds{0, 0, 1920, 1080};
  const std::vector<render::PixelRect> l{{400, 200, 1400, 300}, {400, 200, 500, 1000}};
  const auto joined = render::merge_damage(l, bounds, 12, false);
  const auto cut = render::merge_damage(l, bounds, 12, true);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0], (render::PixelRect{400, 200, 1400, 1000}));
  long long area = 0;
  for (const auto& r : cut) area += r.area();
  EXPECT_EQ(area, 1000 * 100 + 100 * 700);
  EXPECT_EQ(cut.size(), 2u);
}

TEST(DamageTest, MergedRectanglesAreFewDisjointAndCoverTheDamage) {
  std::mt19937 rng(5);
  const render::PixelRect bounds{0, 0, 1920, 1080};
  for (int round = 0; round < 200; ++round) {
    std::vector<render::PixelRect> in;
    const int n = 1 + static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k) {
      const int x = static_cast<int>(rng() % 2000) - 40, y = static_cast<int>(rng() % 1100) - 10;
      in.push_back({x, y, x + 1 + static_cast<int>(rng() % 150), y + 1 + static_cast<int>(rng() % 150)});
    }
    for (bool cut : {false, true}) {
      SCOPED_TRACE(cut ? "cut apart" : "joined");
      const auto out = render::merge_damage(in, bounds, 12, cut);
      EXPECT_LE(out.size(), 12u);
      for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(render::contains(bounds, out[i]));
        for (size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(render::overlaps(out[i], out[j]));
      }
      // Every damaged pixel (within the bounds) is in some rectangle: checked on a coarse grid of
      // the input's corners and centres.
      for (const auto& r : in) {
        const render::PixelRect c = render::intersected(r, bounds);
        if (c.empty()) continue;
        for (auto [px, py] : {std::pair{c.x0, c.y0}, {c.x1 - 1, c.y1 - 1}, {(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2}}) {
          bool in_some = false;
          for (const auto& o : out) in_some |= render::contains(o, {px, py, px + 1, py + 1});
          EXPECT_TRUE(in_some) << px << "," << py;
        }
      }
    }
  }
}
