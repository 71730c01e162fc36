// Renderer: walks the clip tree and paints art, line drawings and text through Cairo.
#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// True when the matrix is a whole quarter-turn (or none) at scale 1: each sprite pixel lands on
// exactly one device pixel.
bool maps_pixels_one_to_one(const Matrix& m) {
  auto unit = [](double v) { return std::fabs(std::fabs(v) - 1) < 1e-3; };
  auto zero = [](double v) { return std::fabs(v) < 1e-3; };
  return (unit(m.a) && unit(m.d) && zero(m.b) && zero(m.c)) || (zero(m.a) && zero(m.d) && unit(m.b) && unit(m.c));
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

}  // namespace

Matrix Renderer::stage_to_output(int width, int height) {
  const double s = std::min(width / rt::kStageWidth, height / rt::kStageHeight);
  return {s, 0, 0, s, (width - rt::kStageWidth * s) / 2, (height - rt::kStageHeight * s) / 2};
}

namespace {

struct Fingerprint {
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
};

void fingerprint(Fingerprint& f, rt::Clip& c) {
  f.add(c.visible);
  if (!c.visible) return;
  f.add(c.x), f.add(c.y), f.add(c.xscale), f.add(c.yscale), f.add(c.rotation), f.add(c.alpha), f.add(c.brightness);
  f.add(c.current_frame()), f.add(c.art_frame), f.add(c.symbol);
  if (c.art_size) f.add(*c.art_size);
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

void Renderer::draw(cairo_t* cr, rt::Stage& stage, int width, int height) {
  tick_ = stage.ticks();
  const Matrix m = stage_to_output(width, height);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  view_ = m.map_rect({0, 0, rt::kStageWidth, rt::kStageHeight});
  cairo_rectangle(cr, view_.x0, view_.y0, view_.width(), view_.height());
  cairo_clip(cr);
  draw_clip(cr, stage.root(), m, 1.0, 1.0);
  cairo_restore(cr);
}

void Renderer::draw_clip(cairo_t* cr, rt::Clip& clip, const Matrix& parent, double alpha, double brightness) {
  if (!clip.visible) return;
  const double a = alpha * clip.alpha / 100.0;
  if (a <= 0.001) return;
  const double b = brightness * clip.brightness / 100.0;
  const Matrix m = parent * clip.transform();

  if (!clip.graphics().empty()) {
    set_matrix(cr, m);
    draw_graphics(cr, clip.graphics(), a);
  }
  if (!clip.symbol.empty()) draw_symbol(cr, clip, m, a, b);
  if (auto* field = dynamic_cast<rt::TextField*>(&clip)) {
    set_matrix(cr, m);
    text_.draw(cr, *field, std::min(a, 1.0), (tick_ / 8) % 2 == 0);
  }
  for (rt::Clip* child : clip.children()) draw_clip(cr, *child, m, a, b);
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

void Renderer::draw_symbol(cairo_t* cr, rt::Clip& clip, const Matrix& m, double alpha, double brightness) {
  const int frame = clip.art_frame > 0 ? clip.art_frame : clip.current_frame();
  const rt::Rect bounds = art_.bounds(clip.symbol, frame);
  if (bounds.empty()) return;
  const auto slice = clip.art_size ? art_.slice(clip.symbol) : std::nullopt;
  if (!clip.art_size) {
    if (!overlaps(m.map_rect(bounds), view_)) return;
    if (const Sprite* sp = art_.sprite(clip.symbol, frame, m.max_scale())) paint_sprite(cr, *sp, m, alpha, brightness);
    return;
  }
  const rt::Rect box = art_.box(clip.symbol);
  const double w = clip.art_size->x, h = clip.art_size->y;
  if (box.empty() || w <= 0 || h <= 0 || !overlaps(m.map_rect({0, 0, w, h}), view_)) return;
  if (!slice) {
    const Matrix fit = m * scale(w / box.width(), h / box.height()) * translate(-box.x0, -box.y0);
    if (const Sprite* sp = art_.sprite(clip.symbol, frame, fit.max_scale())) paint_sprite(cr, *sp, fit, alpha, brightness);
    return;
  }
  const Sprite* sp = art_.sprite(clip.symbol, frame, m.max_scale());
  if (!sp) return;
  const auto sx = spans(box.x0, box.width(), slice->x0, slice->x1);
  const auto sy = spans(box.y0, box.height(), slice->y0, slice->y1);
  const auto dx = spans(0, w, slice->x0, slice->x1);
  const auto dy = spans(0, h, slice->y0, slice->y1);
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
      paint_sprite(cr, *sp, piece, alpha, brightness);
      cairo_restore(cr);
    }
  }
}

void Renderer::paint_sprite(cairo_t* cr, const Sprite& sp, const Matrix& m, double alpha, double brightness) {
  Matrix pm = m * translate(sp.area.x0, sp.area.y0) * scale(1 / sp.scale, 1 / sp.scale);
  cairo_save(cr);
  if (maps_pixels_one_to_one(pm)) {
    // Whole-pixel offsets and a quarter-turn at most: a plain copy is exact and much cheaper.
    pm = {std::round(pm.a), std::round(pm.b), std::round(pm.c), std::round(pm.d), std::round(pm.tx), std::round(pm.ty)};
    set_matrix(cr, pm);
    cairo_set_source_surface(cr, sp.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  } else {
    set_matrix(cr, pm);
    cairo_set_source_surface(cr, sp.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  }
  cairo_pattern_t* src = cairo_get_source(cr);
  cairo_pattern_reference(src);
  const double a = std::min(alpha, 1.0);
  cairo_paint_with_alpha(cr, a);
  if (brightness < 0.999) {
    // Darken: black through the sprite's own shape.
    cairo_set_source_rgba(cr, 0, 0, 0, (1 - std::max(brightness, 0.0)) * a);
    cairo_mask(cr, src);
  } else if (brightness > 1.001) {
    // Brighten: add the sprite onto itself, which multiplies its colours (clamped at white).
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source(cr, src);
    for (double extra = brightness - 1; extra > 0.001; extra -= 1) cairo_paint_with_alpha(cr, std::min(extra, 1.0) * a);
  }
  cairo_pattern_destroy(src);
  cairo_restore(cr);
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
