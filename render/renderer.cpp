// Renderer: compares the draw list (draw_list.cpp) with the frame the target shows, and paints
// art, line drawings and text through Cairo where something changed.
#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "render/blit.h"
#include "render/damage.h"
#include "render/draw_math.h"
#include "render/resample.h"
#include "runtime/text_field.h"

namespace orvik::render {

using namespace draw_math;

namespace {

void set_matrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
}

void set_rgb(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Splits [0, size] into three spans for nine-slice drawing: fixed start, stretched middle, fixed end.
std::array<double, 4> spans(double start, double size, double inset_a, double inset_b) {
  if (inset_a + inset_b > size && inset_a + inset_b > 0) {
    const double k = size / (inset_a + inset_b);
    inset_a *= k;
    inset_b *= k;
  }
  return {start, start + inset_a, start + size - inset_b, start + size};
}

struct Fingerprint : Hash {};

void fingerprint(Fingerprint& f, rt::Clip& c) {
  f.add(c.visible);
  if (!c.visible) return;
  f.add(c.x), f.add(c.y), f.add(c.xscale), f.add(c.yscale), f.add(c.rotation), f.add(c.alpha), f.add(c.brightness);
  f.add(c.current_frame()), f.add(c.art_frame), f.add(c.symbol);
  if (c.art_size) f.add(*c.art_size);
  f.add(c.mask().has_value());
  if (c.mask()) f.add(c.mask()->x0), f.add(c.mask()->y0), f.add(c.mask()->x1), f.add(c.mask()->y1);
  for (const auto& cmd : c.graphics().commands()) {
    f.add(cmd.kind), f.add(cmd.x), f.add(cmd.y), f.add(cmd.thickness), f.add(cmd.rgb), f.add(cmd.alpha);
  }
  if (auto* field = c.as_text_field()) {
    f.add(field->text()), f.add(field->style.color), f.add(field->focused()), f.add(field->caret());
  }
  f.add(c.child_count());
  for (rt::Clip* k : c.children_in_place()) {
    f.add(k->depth());
    fingerprint(f, *k);
  }
}

}  // namespace

Matrix Renderer::stage_to_output(int width, int height) {
  const double s = std::min(width / rt::kStageWidth, height / rt::kStageHeight);
  return {s, 0, 0, s, (width - rt::kStageWidth * s) / 2, (height - rt::kStageHeight * s) / 2};
}

uint64_t Renderer::scene_signature(rt::Stage& stage) {
  Fingerprint f;
  // A focused field's caret blinks.
  if (stage.focus()) f.add((stage.ticks() / 8) % 2);
  fingerprint(f, stage.root());
  return f.h;
}

void Renderer::provide_art_bounds(rt::Stage& stage) {
  stage.set_art_bounds([this](const std::string& symbol, int frame) { return art_.bounds(symbol, frame); });
}

// ---- drawing -------------------------------------------------------------------------------------

int Renderer::tile_size(int width, int height) {
  // Small enough that a turning gun redraws little more than itself, large enough that drawing
  // the tiles one by one costs little (measured with the board in play).
  const int longest = std::max(width, height);
  return longest <= 1100 ? 64 : 128;
}

Renderer::Renderer(ArtCache& art) : art_(art), serial_([] {
  static std::atomic<uint64_t> next{1};
  return next++;
}()) {}

void Renderer::draw(cairo_t* cr, rt::Stage& stage, int width, int height) {
  ShownFrame fresh;
  draw_changes(cr, stage, width, height, fresh, true);
}

FrameUpdate Renderer::draw_changes(cairo_t* cr, rt::Stage& stage, int width, int height, ShownFrame& shown,
                                   bool wait_for_art) {
  FrameUpdate update;
  if (width <= 0 || height <= 0) return update;
  art_.begin_frame();
  art_.collect();
  const bool built = build(stage, width, height, wait_for_art, &update.provisional);
  update.settling = settling_;
  // Pictures this frame does not use are kept while all kept pictures, its own first, take no
  // more than a sixteenth of an output frame (and 2 MB at least), for poses that come back (the
  // loaded bug's pulse while the player thinks, a bug glancing aside again); the rest go now,
  // before this frame makes its own: at a change of screen, the last screen's go while the new
  // one waits for its art. (A sixteenth beside the frame's own kept more of a glance's poses in
  // a busy scene, but took the game's peak memory at 3840x2160 from 136-141 MB to 148-153 MB in
  // half the runs. Below 3840x2160 a sixteenth is too little: at 1920x1080 the aim's outline
  // alone takes most of it, and a glancing bug's poses went before it glanced back.)
  layers_.end_frame(std::max<long long>(out_.area() / 4, 2 << 20));
  if (!built) {
    update.waiting = true;
    return update;
  }

  std::vector<ShownFrame::Shown>& now = now_;
  now.clear();
  now_index_.clear();
  for (const Item& it : items_) {
    now_index_.push_back({it.clip, static_cast<int>(it.kind) + 4 * (it.stroke + 1), now.size()});
    now.push_back({it.clip, now_index_.back().part, it.key, it.box, it.safe});
  }
  std::sort(now_index_.begin(), now_index_.end());

  // Cairo's result for a line drawing, a turned or scaled picture or the stage's antialiased
  // edge depends on where the clip is. Most such art is copied from a picture of its own (see
  // finish()); what is left (not "safe": art too large for a picture, the stage's edge where it
  // does not lie on whole pixels) is always drawn tile by tile, each tile under its own clip,
  // whether the frame is drawn whole or in part: a pixel of it then always comes out the same.
  // Copies come out the same under any clip, and are drawn under the clip of the rectangle
  // being redrawn, which can fit them closely.
  const int tile = tile_size(width, height);
  auto tiles_round = [&](const PixelRect& r) {
    if (r.empty()) return r;
    return intersected({r.x0 / tile * tile, r.y0 / tile * tile, (r.x1 + tile - 1) / tile * tile,
                        (r.y1 + tile - 1) / tile * tile},
                       out_);
  };
  const PixelRect stage_px = intersected(pixels_round(view_, 0), out_);
  // A stage on whole pixels has no antialiased edge: the clip to it is a plain one. Otherwise the
  // pixels along its edge are drawn tile by tile.
  const bool aligned = inside_ == stage_px;
  interior_ = {(inside_.x0 + tile - 1) / tile * tile, (inside_.y0 + tile - 1) / tile * tile, inside_.x1 / tile * tile,
               inside_.y1 / tile * tile};
  if (aligned) interior_ = out_;
  if (interior_.empty()) interior_ = {};
  const bool whole = !shown.valid_ || shown.width_ != width || shown.height_ != height;
  std::vector<PixelRect> rects;
  if (whole) {
    rects = {out_};  // the bars too, this once
  } else {
    // What changed: an item that appeared, went, or changed its pixels or place damages where it
    // was and where it is; one that moved in front of another damages where it is.
    std::vector<PixelRect> damage;
    auto mark = [&](const ShownFrame::Shown& i) { damage.push_back(i.safe ? i.box : tiles_round(i.box)); };
    // Each item is found in the last frame's list by what it is (the first such, if several).
    const std::vector<ShownFrame::Slot>& before = shown.index_;
    std::vector<char>& matched = matched_;
    matched.assign(shown.items_.size(), 0);
    size_t last = 0;
    bool any = false;
    for (const auto& n : now) {
      const auto it = std::lower_bound(before.begin(), before.end(), ShownFrame::Slot{n.id, n.part, 0});
      if (it == before.end() || it->id != n.id || it->part != n.part) {
        mark(n);
        continue;
      }
      const size_t j = it->at;
      const auto& o = shown.items_[j];
      matched[j] = 1;
      if (o.key != n.key || !(o.box == n.box)) {
        mark(o);
        mark(n);
      } else if (any && j < last) {
        mark(n);
      }
      if (!any || j > last) last = j;
      any = true;
    }
    for (size_t j = 0; j < shown.items_.size(); ++j) {
      if (!matched[j]) mark(shown.items_[j]);
    }
    rects = merge_damage(std::move(damage), out_, 12, true);
    // A rectangle that reaches art drawn tile by tile, or the stage's edge, takes in whole tiles.
    for (bool grown = true; grown;) {
      grown = false;
      for (auto& r : rects) {
        bool tiled = !contains(interior_, r);
        for (const Item& it : items_) tiled = tiled || (!it.safe && render::overlaps(it.box, r));
        const PixelRect t = tiles_round(r);
        if (tiled && !(t == r)) {
          r = t;
          grown = true;
        }
      }
      if (grown) rects = merge_damage(std::move(rects), out_);
    }
    long long area = 0;
    for (const auto& r : rects) area += r.area();
    // Nearly all the stage changed: draw all of it, and send it as one rectangle.
    if (area * 5 > stage_px.area() * 4) rects = {aligned ? stage_px : tiles_round(stage_px)};
  }
  for (const auto& r : rects) paint(cr, r, tile);
  update.rects = rects;
  // The last frame's lists are kept for the next frame to fill.
  shown.items_.swap(now_);
  shown.index_.swap(now_index_);
  shown.width_ = width;
  shown.height_ = height;
  shown.valid_ = true;
  return update;
}

void Renderer::paint(cairo_t* cr, const PixelRect& r, int tile) {
  // The tiles the stage covers completely, as one piece; the tiles along the stage's edge (and
  // in the bars) one by one, under the stage's clip too.
  const PixelRect inner = intersected(r, interior_);
  if (!inner.empty()) paint_part(cr, inner, tile, false);
  for (int ty = r.y0 / tile; ty <= (r.y1 - 1) / tile; ++ty) {
    for (int tx = r.x0 / tile; tx <= (r.x1 - 1) / tile; ++tx) {
      const PixelRect t = intersected(intersected({tx * tile, ty * tile, (tx + 1) * tile, (ty + 1) * tile}, out_), r);
      if (!t.empty() && !contains(interior_, t)) paint_part(cr, t, tile, true);
    }
  }
}

void Renderer::paint_part(cairo_t* cr, const PixelRect& r, int tile, bool edge) {
  // Under a clip of whole pixels, pictures on whole pixels are put without Cairo (blit()).
  plain_clip_ = edge || !contains(inside_, r) ? PixelRect{} : r;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  cairo_clip(cr);
  // Everything under the topmost opaque picture that covers the part is hidden by it.
  size_t start = 0;
  bool covered = false;
  for (size_t i = items_.size(); i-- > 0;) {
    if (contains(items_[i].opaque, r)) {
      start = i;
      covered = true;
      break;
    }
  }
  if (!covered) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  if (!contains(inside_, r)) {
    cairo_rectangle(cr, view_.x0, view_.y0, view_.width(), view_.height());
    cairo_clip(cr);
  }
  for (size_t i = start; i < items_.size(); ++i) {
    const Item& item = items_[i];
    const PixelRect span = intersected(item.box, r);
    if (span.empty()) continue;
    if (edge || item.safe) {
      draw_item(cr, item);
      continue;
    }
    for (int ty = span.y0 / tile; ty <= (span.y1 - 1) / tile; ++ty) {
      for (int tx = span.x0 / tile; tx <= (span.x1 - 1) / tile; ++tx) {
        const PixelRect t = intersected({tx * tile, ty * tile, (tx + 1) * tile, (ty + 1) * tile}, r);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0);
        cairo_clip(cr);
        draw_item(cr, item);
        cairo_restore(cr);
      }
    }
  }
  cairo_restore(cr);
  plain_clip_ = {};
}

bool Renderer::put(cairo_t* cr, cairo_surface_t* picture, int x, int y, const Item& item, double brightness) {
  if (plain_clip_.empty() || !item.safe) return false;
  const PixelRect within = item.cut ? intersected(plain_clip_, item.box) : plain_clip_;
  return blit(picture, x, y, cairo_get_target(cr), within, item.alpha, brightness);
}

void Renderer::draw_item(cairo_t* cr, const Item& item) {
  if (item.kind == Item::Kind::Sprite && !item.layer && item.exact && item.paint.a == 1 && item.paint.d == 1 &&
      item.paint.b == 0 && item.paint.c == 0 &&
      put(cr, item.sprite->surface, static_cast<int>(item.paint.tx), static_cast<int>(item.paint.ty), item,
          item.brightness)) {
    return;
  }
  auto draw_placed = [&] {
    item.layer ? draw_layer(cr, item) : item.direct ? draw_direct(cr, item) : draw_content(cr, item, Matrix{}, false);
  };
  if (!item.cut) {
    draw_placed();
    return;
  }
  if (item.safe) {
    // A copy comes out the same under any clip: cut to the mask by one on whole pixels.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, item.box.x0, item.box.y0, item.box.x1 - item.box.x0, item.box.y1 - item.box.y0);
    cairo_clip(cr);
    draw_placed();
    cairo_restore(cr);
    return;
  }
  // Cut by a mask. A clip to the mask would change how Cairo draws the pixels inside it too (a
  // line's or a turned picture's edge depends on the clip), so the item is drawn as if there were
  // no mask, under the clip in force, and the pixels it may have touched outside the mask are
  // then put back as they were: inside the mask every pixel is what an unmasked frame shows.
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  const PixelRect area = intersected(pixels_round({cx0, cy0, cx1, cy1}, 0), item.reach);
  if (area.empty()) return;
  if (contains(item.mask, area)) {
    draw_content(cr, item, Matrix{}, false);
    return;
  }
  cairo_surface_t* target = cairo_get_target(cr);
  const cairo_format_t format = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE
                                    ? cairo_image_surface_get_format(target)
                                    : CAIRO_FORMAT_ARGB32;
  cairo_surface_t* kept = cairo_image_surface_create(format, area.x1 - area.x0, area.y1 - area.y0);
  cairo_t* k = cairo_create(kept);
  cairo_set_operator(k, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(k, target, -area.x0, -area.y0);
  cairo_paint(k);
  cairo_destroy(k);

  draw_content(cr, item, Matrix{}, false);

  // Whole pixels, copied: the area less the mask, as it was.
  const PixelRect inside = intersected(item.mask, area);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
  if (!inside.empty()) cairo_rectangle(cr, inside.x0, inside.y0, inside.x1 - inside.x0, inside.y1 - inside.y0);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, kept, area.x0, area.y0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(kept);
}

void Renderer::draw_layer(cairo_t* cr, const Item& item) {
  const PixelRect& b = item.layer_box;
  cairo_surface_t* picture = layers_.get(item.layer, b.x1 - b.x0, b.y1 - b.y0, [&](cairo_t* lc) {
    if (item.kind == Item::Kind::Sprite) {
      resample(item.sprite->surface, translate(-b.x0, -b.y0) * item.paint, cairo_get_target(lc));
      return;
    }
    if (item.raster_sx > 0) {
      item.raster ? draw_from_raster(lc, item) : draw_raster(lc, item);
      return;
    }
    draw_content(lc, item, translate(-b.x0, -b.y0), true);
  }, item.kind == Item::Kind::Sprite || item.raster != 0);
  if (!picture) return;
  // Line drawings and text take no brightness when drawn straight, and none here.
  const bool bright = item.kind == Item::Kind::Sprite || item.kind == Item::Kind::Slices;
  const double brightness = bright ? item.brightness : 1.0;
  if (put(cr, picture, b.x0, b.y0, item, brightness)) return;
  paint_sprite(cr, picture, translate(b.x0, b.y0), true, item.alpha, brightness);
}

void Renderer::draw_direct(cairo_t* cr, const Item& item) {
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  const PixelRect& b = item.layer_box;
  const PixelRect area = intersected(pixels_round({cx0, cy0, cx1, cy1}, 0), b);
  if (area.empty()) return;
  // In bands of about 64k pixels, which stay in the cache between resampling and putting.
  const int w = area.x1 - area.x0;
  const int rows = std::max(1, (1 << 16) / w);
  band_.resize(static_cast<size_t>(w) * std::min(rows, area.y1 - area.y0));
  const Matrix place = translate(-b.x0, -b.y0) * item.paint;
  for (int y = area.y0; y < area.y1; y += rows) {
    const int h = std::min(rows, area.y1 - y);
    cairo_surface_t* band = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(band_.data()),
                                                                CAIRO_FORMAT_ARGB32, w, h, w * 4);
    if (cairo_surface_status(band) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(band);
      return;
    }
    resample(item.sprite->surface, place, band, area.x0 - b.x0, y - b.y0);
    if (!put(cr, band, area.x0, y, item, item.brightness)) {
      paint_sprite(cr, band, translate(area.x0, y), true, item.alpha, item.brightness);
    }
    cairo_surface_destroy(band);
  }
}

void Renderer::draw_raster(cairo_t* lc, const Item& item) {
  cairo_scale(lc, item.raster_sx, item.raster_sy);
  text_.draw(lc, static_cast<rt::TextField&>(*item.clip), 1.0, (tick_ / 8) % 2 == 0, false);
}

void Renderer::draw_from_raster(cairo_t* lc, const Item& item) {
  auto& field = static_cast<rt::TextField&>(*item.clip);
  const int w = std::max(1, static_cast<int>(std::ceil(field.box_width * item.raster_sx)));
  const int h = std::max(1, static_cast<int>(std::ceil(field.box_height * item.raster_sy)));
  cairo_surface_t* raster = layers_.get(item.raster, w, h, [&](cairo_t* rc) { draw_raster(rc, item); });
  if (!raster) return;
  // On whole pixels, as upright text is drawn straight.
  const PixelRect& b = item.layer_box;
  const Matrix place = translate(std::round(item.m.tx) - b.x0, std::round(item.m.ty) - b.y0) *
                       scale(item.m.a / item.raster_sx, item.m.d / item.raster_sy);
  resample(raster, place, cairo_get_target(lc));
}

void Renderer::draw_content(cairo_t* cr, const Item& item, const Matrix& base, bool plain) {
  const double alpha = plain ? 1.0 : item.alpha, brightness = plain ? 1.0 : item.brightness;
  switch (item.kind) {
    case Item::Kind::Lines:
      set_matrix(cr, base * item.m);
      if (item.stroke < 0) {
        draw_graphics(cr, item.clip->graphics(), alpha);
      } else {
        set_rgb(cr, item.style.rgb, item.style.alpha / 100.0 * alpha);
        cairo_set_line_width(cr, std::max(item.style.thickness, 1.0));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        cairo_move_to(cr, item.from.x, item.from.y);
        cairo_line_to(cr, item.to.x, item.to.y);
        cairo_stroke(cr);
      }
      break;
    case Item::Kind::Sprite:
      paint_sprite(cr, item.sprite->surface, base * item.paint, item.exact, alpha, brightness);
      break;
    case Item::Kind::Slices:
      draw_slices(cr, item, base, alpha, brightness);
      break;
    case Item::Kind::Text:
      set_matrix(cr, base * item.m);
      // Drawn into a layer (plain), the layer is what is kept.
      text_.draw(cr, static_cast<rt::TextField&>(*item.clip), std::min(alpha, 1.0), (tick_ / 8) % 2 == 0, !plain);
      break;
  }
}

void Renderer::draw_graphics(cairo_t* cr, const rt::Graphics& g, double alpha) {
  double line_w = -1;
  uint32_t line_rgb = 0, fill_rgb = 0;
  double line_a = 1, fill_a = 1;
  bool filling = false;
  auto stroke = [&](bool preserve) {
    if (line_w >= 0) {
      set_rgb(cr, line_rgb, line_a * alpha);
      // A zero-thickness line is a hairline of one stage pixel.
      cairo_set_line_width(cr, std::max(line_w, 1.0));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
    }
    if (!preserve) cairo_new_path(cr);
  };
  cairo_new_path(cr);
  for (const auto& c : g.commands()) {
    switch (c.kind) {
      case rt::PenCommand::Kind::LineStyle:
        if (!filling) stroke(false);
        line_w = c.thickness;
        line_rgb = c.rgb;
        line_a = c.alpha / 100.0;
        break;
      case rt::PenCommand::Kind::MoveTo:
        cairo_move_to(cr, c.x, c.y);
        break;
      case rt::PenCommand::Kind::LineTo:
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, c.x, c.y);
        break;
      case rt::PenCommand::Kind::BeginFill:
        stroke(false);
        filling = true;
        fill_rgb = c.rgb;
        fill_a = c.alpha / 100.0;
        break;
      case rt::PenCommand::Kind::EndFill:
        if (filling) {
          cairo_close_path(cr);
          set_rgb(cr, fill_rgb, fill_a * alpha);
          cairo_fill_preserve(cr);
          stroke(false);
          filling = false;
        }
        break;
    }
  }
  stroke(false);
}

void Renderer::draw_slices(cairo_t* cr, const Item& item, const Matrix& base, double alpha, double brightness) {
  rt::Clip& clip = *item.clip;
  const rt::Rect box = art_.box(clip.symbol);
  const auto slice = art_.slice(clip.symbol);
  if (!slice || !clip.art_size) return;
  const double w = clip.art_size->x, h = clip.art_size->y;
  const Matrix m = base * item.m;
  const auto sx = spans(box.x0, box.width(), slice->x0, slice->x1);
  const auto sy = spans(box.y0, box.height(), slice->y0, slice->y1);
  const auto dx = spans(0, w, slice->x0, slice->x1);
  const auto dy = spans(0, h, slice->y0, slice->y1);
  const Sprite& sp = *item.sprite;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
      const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      const Matrix piece = m * translate(dx[i], dy[j]) * scale(dw / sw, dh / sh) * translate(-sx[i], -sy[j]);
      cairo_save(cr);
      set_matrix(cr, piece);
      // Hard-edged clips, so neighbouring pieces meet without a seam.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      cairo_rectangle(cr, sx[i], sy[j], sw, sh);
      cairo_clip(cr);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
      Matrix pm = piece * translate(sp.area.x0, sp.area.y0) * scale(1 / sp.scale, 1 / sp.scale);
      const bool exact = maps_pixels_one_to_one(pm);
      if (exact) {
        pm = {std::round(pm.a), std::round(pm.b), std::round(pm.c), std::round(pm.d), std::round(pm.tx), std::round(pm.ty)};
      }
      paint_sprite(cr, sp.surface, pm, exact, alpha, brightness);
      cairo_restore(cr);
    }
  }
}

void Renderer::paint_sprite(cairo_t* cr, cairo_surface_t* surface, const Matrix& pm, bool exact, double alpha,
                            double brightness) {
  // No save and restore: every item sets the matrix and source it draws with, and the operator
  // is put back below.
  set_matrix(cr, pm);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_t* src = cairo_get_source(cr);
  cairo_pattern_set_filter(src, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
  const double a = std::min(alpha, 1.0);
  if (a >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, a);
  }
  if (brightness < 0.999) {
    // Darken: black through the sprite's own shape.
    cairo_pattern_reference(src);
    cairo_set_source_rgba(cr, 0, 0, 0, (1 - std::max(brightness, 0.0)) * a);
    cairo_mask(cr, src);
    cairo_pattern_destroy(src);
  } else if (brightness > 1.001) {
    // Brighten: add the sprite onto itself, which multiplies its colours (clamped at white).
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (double extra = brightness - 1; extra > 0.001; extra -= 1) cairo_paint_with_alpha(cr, std::min(extra, 1.0) * a);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
}

bool write_png(Renderer& renderer, rt::Stage& stage, const std::string& path, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "bad size";
    return false;
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surf);
  renderer.draw(cr, stage, width, height);
  cairo_destroy(cr);
  const cairo_status_t st = cairo_surface_write_to_png(surf, path.c_str());
  cairo_surface_destroy(surf);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace orvik::render
