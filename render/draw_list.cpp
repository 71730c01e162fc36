// The draw list: the clip tree walked into one entry per piece of art, line drawing and text
// field, each with the output pixels it may touch, a key that changes whenever its pixels may,
// and, for art that Cairo draws differently under different clips, the picture it is copied from.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/damage.h"
#include "render/draw_math.h"
#include "render/renderer.h"
#include "runtime/text_field.h"

namespace orvik::render {

using namespace draw_math;

namespace {

// Whether the clip's scale this tick differs from the tick before (as noted by raster_scale; a
// turned clip's scale comes out of its matrix a rounding error apart from tick to tick).
bool scale_changed(const rt::Clip::DrawnScale& d) {
  return d.before > 0 && std::fabs(d.latest - d.before) > d.latest * 1e-9;
}

// Scales on a ladder of four steps to a doubling (each less than a fifth above the one below):
// a scale's place on it, whole at a step, and the scale of a place.
double rung(double scale) { return 4 * std::log2(scale); }
double rung_scale(double rung) { return std::exp2(rung / 4); }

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
  missing_ = provisional_ = settling_ = false;
  deferred_.clear();
  collect(stage.root(), m, 1.0, 1.0);
  place_deferred();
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
  if (auto* field = clip.as_text_field()) {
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
  for (rt::Clip* child : clip.children_in_place()) collect(*child, m, a, b);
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
  struct Stroke {
    rt::Point from, to;
    rt::PenCommand style;
  };
  std::vector<Stroke> strokes;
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
        if (style.thickness >= 0) strokes.push_back({at, {c.x, c.y}, style});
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
  // Only strokes, few and opaque: each is drawn on its own, so that an outline round a row of the
  // board is four thin strips, not a picture and a damage the size of the row. (Where strokes of
  // translucent ink met, a dash of the map's trail, their ends would be inked twice.)
  const bool opaque = alpha >= 1 && std::all_of(strokes.begin(), strokes.end(),
                                                [](const Stroke& s) { return s.style.alpha >= 100; });
  if (!fills && !strokes.empty() && strokes.size() <= 16 && opaque) {
    for (const Stroke& stroke : strokes) {
      Item s = make_item(Item::Kind::Lines, clip, m, alpha, brightness);
      s.stroke = static_cast<int>(&stroke - strokes.data());
      s.from = stroke.from;
      s.to = stroke.to;
      s.style = stroke.style;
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
    for (rt::Clip* child : clip.children_in_place()) prefetch_hidden(*child, m, levels - 1);
  }
}

double Renderer::raster_scale(rt::Clip& clip, double scale, const rt::Rect& art) {
  // Large art whose scale changes from tick to tick (a combo's rays opening out) is made at the
  // nearest step of a ladder, four to a doubling, and resampled to each tick's scale: made at
  // every tick's own scale it would be a new raster of megabytes a tick, each shown once. Once it
  // has rested for two ticks it is made at its own scale again, one to one where it can be (a
  // pause of a tick in the middle of a movement, as the combo's rays make, is not worth
  // megabytes of art at 3840x2160). Small art keeps its own scale (a loaded bug's pulse comes back
  // to the same few scales, each a plain copy), which the art cache resamples from the ladder's
  // steps; art too large for that (a callout's ribbon growing in at 3840x2160) is large here.
  constexpr uint64_t kSettleTicks = 2;
  rt::Clip::DrawnScale& d = clip.drawn_scale;
  if (d.tick != tick_) {
    d.before = d.latest;
    d.tick = tick_;
  }
  d.latest = scale;
  const bool changed = scale_changed(d);
  if (changed) d.rests_from = tick_ + kSettleTicks;
  if (!(scale > 0) || !std::isfinite(scale)) return scale;
  const double small = static_cast<double>(std::min(large_area(), ArtCache::kResamplePixels));
  if (art.width() * art.height() * scale * scale <= small) return scale;
  if (!changed && tick_ >= d.rests_from) return scale;
  // Still, but not for long enough yet: the frame is to be drawn again on the next tick, so that
  // art come to rest on a screen that is otherwise still gets its own scale.
  if (!changed) settling_ = true;
  // While it moves, a step above the size of a large raster made in bands is taken a step lower
  // and widened (a combo's rays at 3840x2160 would take 6 MB at their widest, for a few ticks).
  const double step = std::round(rung(scale));  // the nearest step, as a place on the ladder
  const double widest = std::sqrt(static_cast<double>(ArtCache::kLargeBytes / 4) / (art.width() * art.height()));
  if (rung_scale(step) <= widest) return rung_scale(step);
  // The step below, or the ladder's step at or under the widest, whichever is larger.
  return rung_scale(std::max(step - 1, std::floor(rung(widest))));
}

Renderer::ArtInputs Renderer::art_inputs(const rt::Clip& clip, const Matrix& m, double alpha, double brightness,
                                         int frame) const {
  // Compared byte for byte: no padding, and everything set.
  static_assert(sizeof(ArtInputs) == sizeof(Matrix) + 4 * sizeof(double) + 4 * sizeof(int) + sizeof(PixelRect));
  ArtInputs in;
  std::memset(static_cast<void*>(&in), 0, sizeof in);
  in.m = m;
  in.alpha = alpha;
  in.brightness = brightness;
  if (clip.art_size) in.size_w = clip.art_size->x, in.size_h = clip.art_size->y;
  in.frame = frame;
  in.width = out_.x1;
  in.height = out_.y1;
  in.flags = (clip.art_size ? 1 : 0) | (masked_ ? 2 : 0) | (wait_ ? 4 : 0);
  in.mask = mask_;
  return in;
}

void Renderer::add_symbol(rt::Clip& clip, const Matrix& m, double alpha, double brightness) {
  const int frame = clip.art_frame > 0 ? clip.art_frame : clip.current_frame();
  const ArtInputs in = art_inputs(clip, m, alpha, brightness, frame);
  // The renderer's notes are all ArtMemos; one made by another renderer is made anew.
  auto* note = static_cast<ArtMemo*>(clip.drawn_note.get());
  if (!note || note->renderer != serial_) {
    clip.drawn_note = std::make_unique<ArtMemo>();
    note = static_cast<ArtMemo*>(clip.drawn_note.get());
    note->renderer = serial_;
  }
  ArtMemo& memo = *note;
  const uint64_t now = art_.frame();
  // The same art, placed the same way as in the frame before, and (where its scale is chosen
  // from tick to tick) at the same scale: the same entry, and the rasters it uses are kept.
  if (memo.built + 1 == now && std::memcmp(&memo.in, &in, sizeof in) == 0 && memo.symbol == clip.symbol &&
      (!memo.scale.asked || raster_scale(clip, memo.scale.scale, memo.scale.art) == memo.scale.answer)) {
    if (memo.has_item) {
      items_.push_back(memo.item);
      if (memo.item.sprite) art_.keep(memo.item.sprite);
      if (memo.item.layer) layers_.use(memo.item.layer);
    }
    memo.built = now;
    return;
  }
  const size_t items = items_.size(), deferred = deferred_.size();
  const bool provisional = provisional_, missing = missing_;
  provisional_ = missing_ = false;
  scale_note_ = {};
  add_art(clip, m, alpha, brightness, frame);
  // Kept for the next frame only when final: not waiting for art, nothing standing in for it.
  const bool final = !provisional_ && !missing_ && deferred_.size() == deferred && items_.size() <= items + 1;
  memo.built = final ? now : 0;
  if (final) {
    memo.symbol = clip.symbol;
    memo.in = in;
    memo.scale = scale_note_;
    memo.has_item = items_.size() > items;
    if (memo.has_item) memo.item = items_.back();
  }
  provisional_ = provisional_ || provisional;
  missing_ = missing_ || missing;
}

double Renderer::noted_raster_scale(rt::Clip& clip, double scale, const rt::Rect& art) {
  scale_note_ = {true, scale, art, raster_scale(clip, scale, art)};
  return scale_note_.answer;
}

void Renderer::add_art(rt::Clip& clip, const Matrix& m, double alpha, double brightness, int frame) {
  const rt::Rect bounds = art_.bounds(clip.symbol, frame);
  if (bounds.empty()) return;
  if (!clip.art_size) {
    if (!overlaps(m.map_rect(bounds), view_)) return;
    add_sprite(clip, m, alpha, brightness, clip.symbol, frame, noted_raster_scale(clip, m.max_scale(), bounds));
    return;
  }
  const rt::Rect box = art_.box(clip.symbol);
  const double w = clip.art_size->x, h = clip.art_size->y;
  if (box.empty() || w <= 0 || h <= 0 || !overlaps(m.map_rect({0, 0, w, h}), view_)) return;
  const auto slice = art_.slice(clip.symbol);
  if (!slice) {
    const Matrix fit = m * scale(w / box.width(), h / box.height()) * translate(-box.x0, -box.y0);
    add_sprite(clip, fit, alpha, brightness, clip.symbol, frame, noted_raster_scale(clip, fit.max_scale(), box));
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
  // Drawn in the window, art not made yet is asked for once the whole frame is known.
  const bool defer = !wait_ && !placing_;
  // Its scale changing from the tick before (raster_scale has just noted it).
  const bool scaling = clip.drawn_scale.tick == tick_ && scale_changed(clip.drawn_scale);
  bool pending = false;
  const Sprite* sp = art_.sprite(symbol, frame, scale, 0, wait_, &pending, !defer, scaling);
  if (!sp && pending && defer) {
    // Nothing is drawn outside the stage: what it may cover there is what counts.
    PixelRect box = intersected(pixels_round(m.map_rect(art_.bounds(symbol, frame)), kFilterReach),
                                intersected(pixels_round(view_, 0), out_));
    if (masked_) box = intersected(box, mask_);
    deferred_.push_back({items_.size(), &clip, m, alpha, brightness, symbol, frame, scale, box, mask_, masked_});
    return;
  }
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
    // The turn and scale too, to a millionth: a bug glancing aside comes back through the same
    // angles a rounding error apart, each of which would otherwise be a picture of its own.
    pm.tx = std::round(pm.tx), pm.ty = std::round(pm.ty);
    for (double* v : {&pm.a, &pm.b, &pm.c, &pm.d}) *v = std::round(*v * 0x1p20) * 0x1p-20;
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

namespace {

// The scale to draw text at for `relative` times the stage's, on a ladder: halvings below the
// stage's scale, so that text growing in up to its own size takes one picture; the stage's own
// up to a quarter above it (a "+N" swelling past its size for a few ticks, then settling: one
// picture for all of it); beyond, the steps of the ladder above.
double ladder_step(double relative) {
  if (relative <= 1) return std::exp2(std::ceil(std::log2(relative) - 1e-6));
  if (relative <= 1.25) return 1;
  return rung_scale(std::ceil(rung(relative) - 1e-6));
}

}  // namespace

void Renderer::text_picture(Item& item) {
  // Upright text is drawn at its scale into a picture of its box, on whole pixels, named by what
  // it shows and that scale: a rising "+N" is one picture wherever it is. Text growing in (a
  // "+N", a callout) takes a new scale every tick, and drawing its glyphs (their outline above
  // all) costs a millisecond a time at 1920x1080: it is drawn once at the next scale up a ladder
  // and resampled from that picture into one of its own.
  const auto& field = static_cast<rt::TextField&>(*item.clip);
  const double stage = view_.width() / rt::kStageWidth;
  const double rx = item.m.a / stage, ry = item.m.d / stage;
  const bool as_is = near(rx, 1) && near(ry, 1);
  // At the stage's scale the picture is the ladder's first step: a "+N" come to rest is the
  // picture it grew from.
  item.raster_sx = stage * (as_is ? 1 : ladder_step(rx));
  item.raster_sy = stage * (as_is ? 1 : ladder_step(ry));
  Hash h;
  h.add(item.content), h.add(item.kind), h.add(item.raster_sx), h.add(item.raster_sy);
  const uint64_t raster = h.h | 1;
  layers_.use(raster);
  if (as_is) {
    const int x = static_cast<int>(std::round(item.m.tx)), y = static_cast<int>(std::round(item.m.ty));
    item.layer = raster;
    item.layer_box = {x, y, x + std::max(1, static_cast<int>(std::ceil(field.box_width * item.raster_sx))),
                      y + std::max(1, static_cast<int>(std::ceil(field.box_height * item.raster_sy)))};
  } else {
    item.raster = raster;
  }
}

void Renderer::place_deferred() {
  // Art hidden under an opaque picture is not asked for, only made ahead where there is room: a
  // new screen laid over another (a lesson over its board) does not have the one below made as
  // well when memory is short, which at 3840x2160 is another 24 MB background. Art under art
  // still on its way waits to see whether that is opaque. From the top down, so that placing an
  // entry does not move those below it.
  std::vector<char> waits_for(deferred_.size(), 0);
  for (size_t k = deferred_.size(); k-- > 0;) {
    const Deferred& d = deferred_[k];
    bool hidden = d.box.empty();
    for (size_t i = d.at; i < items_.size() && !hidden; ++i) hidden = contains(items_[i].opaque, d.box);
    for (size_t j = k + 1; j < deferred_.size() && !hidden; ++j) hidden = waits_for[j] && contains(deferred_[j].box, d.box);
    if (hidden) {
      // Made ahead only into room to spare, for when what hides it goes.
      art_.prefetch(d.symbol, d.frame, d.scale);
      continue;
    }
    const PixelRect mask = mask_;
    const bool masked = masked_;
    mask_ = d.mask, masked_ = d.masked;
    const size_t before = items_.size();
    placing_ = true;
    add_sprite(*d.clip, d.m, d.alpha, d.brightness, d.symbol, d.frame, d.scale);
    placing_ = false;
    mask_ = mask, masked_ = masked;
    if (items_.size() > before) {
      std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(d.at), items_.end() - 1, items_.end());
    } else {
      waits_for[k] = !art_.ready(d.symbol, d.frame, d.scale);
    }
  }
}

void Renderer::finish(Item& item, const rt::Rect& output_box) {
  // Exact copies touch exactly their pixels; anything filtered or antialiased a pixel more.
  item.box = intersected(pixels_round(output_box, item.exact ? 0 : kFilterReach), out_);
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
  const PixelRect region = item.cut ? item.reach : item.box;
  if (item.kind == Item::Kind::Sprite && !item.safe && region.area() > large_area()) {
    // A large picture turned or scaled (a combo's rays, growing and turning every tick): a
    // picture of its own would be megabytes made anew each tick. It is resampled straight into
    // the part of the frame being drawn, piece by piece, each pixel as that picture would hold it.
    item.direct = true;
    item.layer_box = region;
    item.safe = true;
  }
  if (!item.safe || item.kind == Item::Kind::Text) {
    // Drawn ahead into a picture of its own, unless that picture would be large: text too, which
    // is dear to draw again where a frame is drawn in part. The picture's pixels follow from what
    // it shows and where that lies within it, and so does its name.
    // Upright text is drawn from a raster of its own anyway: only small fields (the "+N", the
    // score) are worth a picture, which costs memory at a change of screen.
    const long long most = item.safe ? out_.area() / 64 : out_.area() / 8;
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
      if (whole_pixels) text_picture(item);
      layers_.use(item.layer);
    }
  }
  item.opaque = intersected(intersected(item.opaque, inside_), item.box);
  items_.push_back(item);
}

}  // namespace orvik::render
