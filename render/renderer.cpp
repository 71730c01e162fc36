// Renderer: walks the clip tree into a draw list, compares it with the frame the target shows,
// and paints art, line drawings and text through Cairo where something changed.
#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "render/damage.h"
#include "render/resample.h"
#include "runtime/text_field.h"

namespace orvik::render {
namespace {

using rt::Matrix;

void set_matrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
}

Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

bool overlaps(const rt::Rect& a, const rt::Rect& b) {
  return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool near(double v, double to) { return std::fabs(v - to) < 1e-3; }

// True when the matrix is a whole quarter-turn (or none, or a mirror) at scale 1: each sprite
// pixel lands on exactly one device pixel.
bool maps_pixels_one_to_one(const Matrix& m) {
  auto unit = [](double v) { return near(std::fabs(v), 1); };
  auto zero = [](double v) { return near(v, 0); };
  return (unit(m.a) && unit(m.d) && zero(m.b) && zero(m.c)) || (zero(m.a) && zero(m.d) && unit(m.b) && unit(m.c));
}

// The quarter turns (clockwise) of a one-to-one matrix, or -1 for a mirror.
int quarter_turns(const Matrix& m) {
  if (near(m.a, 1) && near(m.d, 1)) return 0;
  if (near(m.b, 1) && near(m.c, -1)) return 1;
  if (near(m.a, -1) && near(m.d, -1)) return 2;
  if (near(m.b, -1) && near(m.c, 1)) return 3;
  return -1;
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

// Output pixels a rectangle of output coordinates touches, with `margin` pixels round it.
PixelRect pixels_round(const rt::Rect& r, double margin) {
  if (r.empty()) return {};
  return {static_cast<int>(std::floor(r.x0 - margin)), static_cast<int>(std::floor(r.y0 - margin)),
          static_cast<int>(std::ceil(r.x1 + margin)), static_cast<int>(std::ceil(r.y1 + margin))};
}

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
  void add(const std::string& s) {
    add(s.size());
    add(s.data(), s.size());
  }
  void add(const Matrix& m) {
    add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty);
  }
};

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
  if (auto* field = dynamic_cast<rt::TextField*>(&c)) {
    f.add(field->text()), f.add(field->style.color), f.add(field->focused()), f.add(field->caret());
  }
  const auto kids = c.children();
  f.add(kids.size());
  for (rt::Clip* k : kids) {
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

// ---- the draw list -----------------------------------------------------------------------------

namespace {

Renderer::Item make_item(Renderer::Item::Kind kind, rt::Clip& clip, const Matrix& m, double alpha, double brightness) {
  Renderer::Item item;
  item.kind = kind;
  item.clip = &clip;
  item.m = m;
  item.alpha = alpha;
  item.brightness = brightness;
  return item;
}

}  // namespace

bool Renderer::build(rt::Stage& stage, int width, int height, bool wait, bool* provisional) {
  tick_ = stage.ticks();
  const Matrix m = stage_to_output(width, height);
  view_ = m.map_rect({0, 0, rt::kStageWidth, rt::kStageHeight});
  out_ = {0, 0, width, height};
  inside_ = intersected({static_cast<int>(std::ceil(view_.x0)), static_cast<int>(std::ceil(view_.y0)),
                         static_cast<int>(std::floor(view_.x1)), static_cast<int>(std::floor(view_.y1))},
                        out_);
  items_.clear();
  mask_ = out_;
  masked_ = false;
  wait_ = wait;
  missing_ = provisional_ = false;
  collect(stage.root(), m, 1.0, 1.0);
  art_.end_frame();
  *provisional = provisional_;
  return !missing_;
}

void Renderer::collect(rt::Clip& clip, const Matrix& parent, double alpha, double brightness) {
  const double a = alpha * clip.alpha / 100.0;
  if (!clip.visible || a <= 0.001) {
    // Not shown yet: its art is made ahead, while there is room for it.
    if (!wait_) prefetch_hidden(clip, parent, 3);
    return;
  }
  const double b = brightness * clip.brightness / 100.0;
  const Matrix m = parent * clip.transform();
  // A mask holds for the clip and everything in it, cut to the masks around it. Whole pixels,
  // rounded out: what is put back outside it (draw_item) is whole pixels, copied, whatever clip
  // the frame is drawn under, so a frame drawn in parts still equals one drawn whole.
  const PixelRect outer_mask = mask_;
  const bool outer_masked = masked_;
  if (clip.mask()) {
    mask_ = intersected(mask_, pixels_round(m.map_rect(*clip.mask()), 0));
    masked_ = true;
    if (mask_.empty()) {
      mask_ = outer_mask;
      masked_ = outer_masked;
      return;
    }
  }

  if (!clip.graphics().empty()) add_lines(clip, m, a, b);
  if (!clip.symbol.empty()) add_symbol(clip, m, a, b);
  if (auto* field = dynamic_cast<rt::TextField*>(&clip)) {
    const bool blink_on = (tick_ / 8) % 2 == 0;
    const bool caret = blink_on && field->editable && field->focused();
    Item item = make_item(Item::Kind::Text, clip, m, a, b);
    Hash h;
    const auto& st = field->style;
    h.add(field->text()), h.add(st.size), h.add(st.bold), h.add(st.color), h.add(st.align), h.add(st.multiline);
    h.add(st.font), h.add(st.outline), h.add(st.outline_color), h.add(st.ellipsize), h.add(field->box_width);
    h.add(field->box_height);
    h.add(field->editable), h.add(caret), h.add(field->editable ? field->caret() : 0);
    item.content = h.h;
    h.add(m), h.add(a);
    item.key = h.h;
    finish(item, m.map_rect(text_.extent(*field, blink_on)));
  }
  for (rt::Clip* child : clip.children()) collect(*child, m, a, b);
  mask_ = outer_mask;
  masked_ = outer_masked;
}

void Renderer::add_lines(rt::Clip& clip, const Matrix& m, double alpha, double brightness) {
  // Replayed as draw_graphics replays it: a line with no point to start from begins at the
  // origin, and a new line style or fill starts a new path.
  Hash h;
  double line = -1;
  bool point = false, filling = false, from_origin = false, fills = false;
  rt::Point at{0, 0};
  rt::PenCommand style{rt::PenCommand::Kind::LineStyle, 0, 0, -1};
  std::vector<Item> strokes;
  for (const auto& c : clip.graphics().commands()) {
    h.add(c.kind), h.add(c.x), h.add(c.y), h.add(c.thickness), h.add(c.rgb), h.add(c.alpha);
    switch (c.kind) {
      case rt::PenCommand::Kind::LineStyle:
        line = std::max(line, std::max(c.thickness, 1.0));
        point = point && filling;
        style = c;
        break;
      case rt::PenCommand::Kind::MoveTo:
        point = true;
        at = {c.x, c.y};
        break;
      case rt::PenCommand::Kind::LineTo:
        from_origin = from_origin || !point;
        if (!point) at = {0, 0};
        if (style.thickness >= 0) {
          Item s = make_item(Item::Kind::Lines, clip, m, alpha, brightness);
          s.stroke = static_cast<int>(strokes.size());
          s.from = at;
          s.to = {c.x, c.y};
          s.style = style;
          strokes.push_back(s);
        }
        point = true;
        at = {c.x, c.y};
        break;
      case rt::PenCommand::Kind::BeginFill:
        point = false;
        filling = fills = true;
        break;
      case rt::PenCommand::Kind::EndFill:
        point = point && !filling;
        filling = false;
        break;
    }
  }
  if (!fills && !strokes.empty() && strokes.size() <= 16) {
    // Only strokes, and few: each is drawn on its own, so that an outline round a row of the
    // board is four thin strips, not a picture and a damage the size of the row.
    for (Item& s : strokes) {
      Hash sh;
      sh.add(s.from.x), sh.add(s.from.y), sh.add(s.to.x), sh.add(s.to.y);
      sh.add(s.style.thickness), sh.add(s.style.rgb), sh.add(s.style.alpha);
      s.content = sh.h;
      sh.add(m), sh.add(alpha);
      s.key = sh.h;
      const double pad = std::max(s.style.thickness, 1.0) / 2;
      const rt::Rect local{std::min(s.from.x, s.to.x) - pad, std::min(s.from.y, s.to.y) - pad,
                           std::max(s.from.x, s.to.x) + pad, std::max(s.from.y, s.to.y) + pad};
      finish(s, m.map_rect(local));
    }
    return;
  }
  Item item = make_item(Item::Kind::Lines, clip, m, alpha, brightness);
  item.content = h.h;
  h.add(m), h.add(alpha);
  item.key = h.h;
  rt::Rect local = clip.graphics().bounds();
  if (from_origin) local = local.united({0, 0, 0, 0});
  const double pad = std::max(line, 0.0) / 2;
  local = {local.x0 - pad, local.y0 - pad, local.x1 + pad, local.y1 + pad};
  finish(item, m.map_rect(local));
}

void Renderer::prefetch_hidden(rt::Clip& clip, const Matrix& parent, int levels) {
  const Matrix m = parent * clip.transform();
  if (!clip.symbol.empty() && !clip.art_size) {
    const int frame = clip.art_frame > 0 ? clip.art_frame : clip.current_frame();
    if (overlaps(m.map_rect(art_.bounds(clip.symbol, frame)), view_)) art_.prefetch(clip.symbol, frame, m.max_scale());
  }
  if (levels > 0) {
    for (rt::Clip* child : clip.children()) prefetch_hidden(*child, m, levels - 1);
  }
}

void Renderer::add_symbol(rt::Clip& clip, const Matrix& m, double alpha, double brightness) {
  const int frame = clip.art_frame > 0 ? clip.art_frame : clip.current_frame();
  const rt::Rect bounds = art_.bounds(clip.symbol, frame);
  if (bounds.empty()) return;
  if (!clip.art_size) {
    if (!overlaps(m.map_rect(bounds), view_)) return;
    add_sprite(clip, m, alpha, brightness, clip.symbol, frame, m.max_scale());
    return;
  }
  const rt::Rect box = art_.box(clip.symbol);
  const double w = clip.art_size->x, h = clip.art_size->y;
  if (box.empty() || w <= 0 || h <= 0 || !overlaps(m.map_rect({0, 0, w, h}), view_)) return;
  const auto slice = art_.slice(clip.symbol);
  if (!slice) {
    const Matrix fit = m * scale(w / box.width(), h / box.height()) * translate(-box.x0, -box.y0);
    add_sprite(clip, fit, alpha, brightness, clip.symbol, frame, fit.max_scale());
    return;
  }
  // Nine slices of one raster at the clip's scale.
  bool pending = false;
  const Sprite* sp = art_.sprite(clip.symbol, frame, m.max_scale(), 0, wait_, &pending);
  if (!sp && pending) {
    sp = art_.stand_in(clip.symbol, frame, m.max_scale());
    (sp ? provisional_ : missing_) = true;
  }
  if (!sp) return;
  Item item = make_item(Item::Kind::Slices, clip, m, alpha, brightness);
  item.sprite = sp;
  Hash hash;
  hash.add(sp->id), hash.add(w), hash.add(h), hash.add(*slice);
  item.content = hash.h;
  hash.add(m), hash.add(alpha), hash.add(brightness);
  item.key = hash.h;
  finish(item, m.map_rect({0, 0, w, h}));
}

void Renderer::add_sprite(rt::Clip& clip, const Matrix& m, double alpha, double brightness, const std::string& symbol,
                          int frame, double scale) {
  bool pending = false;
  const Sprite* sp = art_.sprite(symbol, frame, scale, 0, wait_, &pending);
  if (!sp && pending) {
    // Large art on its way from the workers: something like it for now, or nothing at all.
    sp = art_.stand_in(symbol, frame, scale);
    (sp ? provisional_ : missing_) = true;
  }
  if (!sp) return;
  Item item = make_item(Item::Kind::Sprite, clip, m, alpha, brightness);
  Matrix pm = m * translate(sp->area.x0, sp->area.y0) * Matrix{1 / sp->scale, 0, 0, 1 / sp->scale, 0, 0};
  const double w = cairo_image_surface_get_width(sp->surface), h = cairo_image_surface_get_height(sp->surface);
  rt::Rect on_output;
  if (maps_pixels_one_to_one(pm)) {
    // Whole-pixel offsets and a quarter-turn at most: a plain copy is exact and much cheaper,
    // and a copy of a raster turned beforehand cheaper still.
    pm = {std::round(pm.a), std::round(pm.b), std::round(pm.c), std::round(pm.d), std::round(pm.tx), std::round(pm.ty)};
    on_output = pm.map_rect({0, 0, w, h});
    const int turn = quarter_turns(pm);
    if (turn > 0) {
      if (const Sprite* t = art_.sprite(symbol, frame, sp->scale, turn, true)) {
        sp = t;
        pm = translate(on_output.x0, on_output.y0);
      }
    }
    item.exact = true;
  } else {
    // Turned or scaled: placed on whole pixels, so that the same pose anywhere is the same
    // picture (drawn once into a layer, and kept while there is room).
    pm.tx = std::round(pm.tx), pm.ty = std::round(pm.ty);
    on_output = pm.map_rect({0, 0, w, h});
  }
  item.sprite = sp;
  item.paint = pm;
  item.content = sp->id;
  Hash hash;
  hash.add(sp->id), hash.add(pm), hash.add(item.exact), hash.add(alpha), hash.add(brightness);
  item.key = hash.h;
  // Opaque art drawn whole covers what lies below: a frame redrawn there can start with it.
  if (sp->opaque && alpha >= 1) {
    if (item.exact) {
      item.opaque = pixels_round(on_output, 0);
    } else if (near(pm.b, 0) && near(pm.c, 0)) {
      const double sx = std::fabs(pm.a), sy = std::fabs(pm.d);
      item.opaque = {static_cast<int>(std::ceil(on_output.x0 + sx + 1)), static_cast<int>(std::ceil(on_output.y0 + sy + 1)),
                     static_cast<int>(std::floor(on_output.x1 - sx - 1)), static_cast<int>(std::floor(on_output.y1 - sy - 1))};
    }
  }
  finish(item, on_output);
}

void Renderer::finish(Item& item, const rt::Rect& output_box) {
  // Exact copies touch exactly their pixels; anything filtered or antialiased a pixel more.
  item.box = intersected(pixels_round(output_box, item.exact ? 0 : 1.5), out_);
  if (item.box.empty()) return;
  if (masked_ && !contains(mask_, item.box)) {
    // Partly outside a mask: drawn only inside it, and its key changes with it.
    item.reach = item.box;
    item.box = intersected(item.box, mask_);
    if (item.box.empty()) return;
    item.mask = mask_;
    item.cut = true;
    Hash h;
    h.add(item.key), h.add(mask_.x0), h.add(mask_.y0), h.add(mask_.x1), h.add(mask_.y1);
    item.key = h.h;
  }
  switch (item.kind) {
    case Item::Kind::Sprite:
      item.safe = item.exact;  // a scaled picture's edge pixels depend on the clip too
      break;
    case Item::Kind::Text: {
      auto& field = static_cast<rt::TextField&>(*item.clip);
      const bool caret = (tick_ / 8) % 2 == 0 && field.editable && field.focused();
      item.safe = item.m.b == 0 && item.m.c == 0 && item.m.a > 0 && item.m.d > 0 && !caret;
      break;
    }
    default:
      item.safe = false;
  }
  if (!item.safe || item.kind == Item::Kind::Text) {
    // Drawn ahead into a picture of its own, unless that picture would be large: text too, which
    // is dear to draw again where a frame is drawn in part. The picture's pixels follow from what
    // it shows and where that lies within it, and so does its name. A turned or scaled picture
    // may be larger (a combo's rays): resampling it is cheaper than Cairo drawing it tile by tile.
    const PixelRect region = item.cut ? item.reach : item.box;
    // Upright text is drawn from a raster of its own anyway: only small fields (the "+N", the
    // score) are worth a picture, which costs memory at a change of screen.
    const long long most = item.kind == Item::Kind::Sprite ? out_.area() / 2
                           : item.safe                     ? out_.area() / 64
                                                           : out_.area() / 8;
    if (region.area() <= std::max<long long>(256 * 256, most)) {
      const Matrix& pm = item.kind == Item::Kind::Sprite ? item.paint : item.m;
      // Upright text is drawn on whole pixels (TextPainter), so a rising "+N" is one picture.
      const bool whole_pixels = item.kind == Item::Kind::Text && item.safe;
      const double dx = pm.tx - region.x0, dy = pm.ty - region.y0;
      Hash h;
      h.add(item.content), h.add(item.kind), h.add(pm.a), h.add(pm.b), h.add(pm.c), h.add(pm.d);
      h.add(whole_pixels ? std::round(dx) : dx), h.add(whole_pixels ? std::round(dy) : dy);
      h.add(region.x1 - region.x0), h.add(region.y1 - region.y0);
      item.layer = h.h | 1;
      item.layer_box = region;
      item.safe = true;
      layers_.use(item.layer);
    }
  }
  item.opaque = intersected(intersected(item.opaque, inside_), item.box);
  items_.push_back(item);
}

// ---- drawing -------------------------------------------------------------------------------------

int Renderer::tile_size(int width, int height) {
  // Small enough that a turning gun redraws little more than itself, large enough that drawing
  // the tiles one by one costs little (measured with the board in play).
  const int longest = std::max(width, height);
  return longest <= 1100 ? 64 : 128;
}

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
  // Pictures this frame does not use are kept up to a sixteenth of an output frame, for poses
  // that come back (the loaded bug's pulse while the player thinks, a bug glancing aside again);
  // the rest go now, before this frame makes its own: at a change of screen, the last screen's
  // go while the new one waits for its art.
  layers_.end_frame(out_.area() / 4);
  if (!built) {
    update.waiting = true;
    return update;
  }

  std::vector<ShownFrame::Shown> now;
  now.reserve(items_.size());
  for (const Item& it : items_) {
    now.push_back({it.clip, static_cast<int>(it.kind) + 4 * (it.stroke + 1), it.key, it.box, it.safe});
  }

  // Cairo's result for a line drawing, a turned or scaled picture or the stage's antialiased
  // edge depends on where the clip is, so such art (not "safe") is always drawn tile by tile,
  // each tile under its own clip, whether the frame is drawn whole or in part: a pixel of it then
  // always comes out the same. Plain copies come out the same under any clip, and are drawn
  // under the clip of the rectangle being redrawn, which can fit them closely.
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
    struct IdHash {
      size_t operator()(const std::pair<const void*, int>& k) const {
        return std::hash<const void*>{}(k.first) * 31 + static_cast<size_t>(k.second);
      }
    };
    std::unordered_map<std::pair<const void*, int>, size_t, IdHash> before;
    before.reserve(shown.items_.size() * 2);
    for (size_t j = 0; j < shown.items_.size(); ++j) before.emplace(std::make_pair(shown.items_[j].id, shown.items_[j].part), j);
    std::vector<char> matched(shown.items_.size(), 0);
    size_t last = 0;
    bool any = false;
    for (const auto& n : now) {
      auto it = before.find({n.id, n.part});
      if (it == before.end()) {
        mark(n);
        continue;
      }
      const size_t j = it->second;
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
  shown.items_ = std::move(now);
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
}

void Renderer::draw_item(cairo_t* cr, const Item& item) {
  auto draw_placed = [&] { item.layer ? draw_layer(cr, item) : draw_content(cr, item, Matrix{}, false); };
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
    draw_content(lc, item, translate(-b.x0, -b.y0), true);
  }, item.kind == Item::Kind::Sprite);
  if (!picture) return;
  // Line drawings and text take no brightness when drawn straight, and none here.
  const bool bright = item.kind == Item::Kind::Sprite || item.kind == Item::Kind::Slices;
  paint_sprite(cr, picture, translate(b.x0, b.y0), true, item.alpha, bright ? item.brightness : 1.0);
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
