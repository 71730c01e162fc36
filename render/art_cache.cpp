// ArtCache: loading SVG symbols with librsvg and caching their rasters.
#include "render/art_cache.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>

namespace orvik::render {
namespace {

constexpr size_t kCacheLimitBytes = 192u << 20;
constexpr int kScaleSteps = 4096;

// A picture without any transparent pixel is kept without alpha: Cairo then copies it instead of
// blending it, which matters for full-screen backgrounds.
cairo_surface_t* without_alpha_if_opaque(cairo_surface_t* surf) {
  const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) != 0xFF) return surf;
    }
  }
  cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(opaque);
  cairo_set_source_surface(cr, surf, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  cairo_surface_flush(opaque);
  return opaque;
}

std::string stem(std::string_view name) {
  const auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string frame_id(int frame) { return "#frame" + std::to_string(frame); }

RsvgRectangle viewport(const Rect& box) { return {box.x0, box.y0, box.width(), box.height()}; }

// The box of the pixels a frame really paints, searched within `search` (at up to four pixels a
// unit for small art, coarser for large).
Rect painted_area(RsvgHandle* handle, const std::string& id, const RsvgRectangle& vp, const Rect& search) {
  if (search.empty()) return Rect::none();
  const double kScan = std::clamp(std::sqrt(250000.0 / std::max(1.0, search.width() * search.height())), 0.25, 4.0);
  const Rect area{std::floor(search.x0) - 1, std::floor(search.y0) - 1, std::ceil(search.x1) + 1, std::ceil(search.y1) + 1};
  const int w = static_cast<int>(area.width() * kScan), h = static_cast<int>(area.height() * kScan);
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 16'000'000) return search;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surf);
  cairo_scale(cr, kScan, kScan);
  cairo_translate(cr, -area.x0, -area.y0);
  rsvg_handle_render_layer(handle, cr, id.c_str(), &vp, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (data[y * stride + x] > 8) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  cairo_surface_destroy(surf);
  if (x1 < 0) return Rect::none();
  return {area.x0 + x0 / kScan, area.y0 + y0 / kScan, area.x0 + (x1 + 1) / kScan, area.y0 + (y1 + 1) / kScan};
}

}  // namespace

ArtCache::ArtCache(std::span<const EmbeddedFile> files) {
  for (const auto& f : files) {
    if (!f.name.empty()) files_[stem(f.name)] = f.data;
  }
}

ArtCache::~ArtCache() {
  drop_sprites();
  for (auto& [name, s] : symbols_) {
    if (s->handle) g_object_unref(s->handle);
  }
}

void ArtCache::drop_sprites() {
  for (auto& [key, sp] : sprites_) {
    if (sp.surface) cairo_surface_destroy(sp.surface);
  }
  sprites_.clear();
  bytes_ = 0;
}

ArtCache::Symbol* ArtCache::load(const std::string& symbol) {
  if (auto it = symbols_.find(symbol); it != symbols_.end()) return it->second.get();
  auto sym = std::make_unique<Symbol>();
  Symbol* s = sym.get();
  symbols_[symbol] = std::move(sym);
  auto file = files_.find(symbol);
  if (file == files_.end()) {
    s->error = "no such symbol";
    return s;
  }
  const std::string_view svg = file->second;
  GError* err = nullptr;
  s->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!s->handle) {
    s->error = err ? err->message : "unreadable SVG";
    if (err) g_error_free(err);
    return s;
  }
  gboolean has_w = FALSE, has_h = FALSE, has_vb = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle vb{};
  rsvg_handle_get_intrinsic_dimensions(s->handle, &has_w, &w, &has_h, &h, &has_vb, &vb);
  if (has_vb) {
    s->box = {vb.x, vb.y, vb.x + vb.width, vb.y + vb.height};
  } else {
    s->box = {0, 0, has_w ? w.length : 0, has_h ? h.length : 0};
  }

  // Frame groups are found by their ids; a plain scan, since the bug sheet is large.
  static constexpr std::string_view kFrameId = "id=\"frame";
  for (size_t at = svg.find(kFrameId); at != std::string_view::npos; at = svg.find(kFrameId, at + 1)) {
    size_t k = at + kFrameId.size();
    int n = 0;
    while (k < svg.size() && svg[k] >= '0' && svg[k] <= '9' && n < 100000) n = n * 10 + (svg[k++] - '0');
    if (k < svg.size() && svg[k] == '"' && n > 0) {
      s->framed = true;
      s->frames = std::max(s->frames, n);
    }
  }
  // The nine-slice insets sit on the root element, near the top.
  const std::string text(svg.substr(0, std::min<size_t>(svg.size(), 4096)));
  static const std::regex slice_re(R"re(data-slice\s*=\s*"\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)\s*")re");
  std::smatch m;
  if (std::regex_search(text, m, slice_re)) {
    s->slice = Rect{std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()), std::stod(m[4].str())};
  }
  return s;
}

std::string ArtCache::error(const std::string& symbol) { return load(symbol)->error; }

int ArtCache::frames(const std::string& symbol) {
  Symbol* s = load(symbol);
  return s->handle ? s->frames : 0;
}

Rect ArtCache::box(const std::string& symbol) {
  Symbol* s = load(symbol);
  return s->handle ? s->box : Rect::none();
}

std::optional<Rect> ArtCache::slice(const std::string& symbol) { return load(symbol)->slice; }

Rect ArtCache::bounds(const std::string& symbol, int frame) {
  Symbol* s = load(symbol);
  if (!s->handle) return Rect::none();
  if (!s->framed) return s->box;
  if (auto it = s->bounds.find(frame); it != s->bounds.end()) return it->second;
  Rect r = Rect::none();
  const std::string id = frame_id(frame);
  if (frame >= 1 && frame <= s->frames && rsvg_handle_has_sub(s->handle, id.c_str())) {
    const RsvgRectangle vp = viewport(s->box);
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_layer(s->handle, id.c_str(), &vp, &ink, &logical, nullptr) && ink.width > 0 &&
        ink.height > 0) {
      // librsvg's ink box ignores clipping and is often far too big; the painted pixels tell.
      // Art keeps inside its viewBox; a frame that covers all of it is a whole picture.
      const Rect search{std::max(ink.x, s->box.x0), std::max(ink.y, s->box.y0),
                        std::min(ink.x + ink.width, s->box.x1), std::min(ink.y + ink.height, s->box.y1)};
      const bool whole = search.x0 <= s->box.x0 && search.y0 <= s->box.y0 && search.x1 >= s->box.x1 &&
                         search.y1 >= s->box.y1 && s->box.width() * s->box.height() > 4096 * 4;
      r = whole ? s->box : painted_area(s->handle, id, vp, search);
    }
  }
  s->bounds[frame] = r;
  return r;
}

const Sprite* ArtCache::sprite(const std::string& symbol, int frame, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  // Fine steps, so that a sprite almost always maps one to one onto the device pixels.
  const int q = std::max(1, static_cast<int>(std::lround(scale * kScaleSteps)));
  const auto key = std::make_tuple(symbol, frame, q);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.surface ? &it->second : nullptr;

  Symbol* s = load(symbol);
  const Rect b = bounds(symbol, frame);
  Sprite sp;
  if (s->handle && !b.empty()) {
    const double sc = q / static_cast<double>(kScaleSteps);
    // One unit of margin keeps the smooth filter from clipping the edge pixels.
    Rect area{std::floor(b.x0) - 1, std::floor(b.y0) - 1, std::ceil(b.x1) + 1, std::ceil(b.y1) + 1};
    const int w = std::max(1, static_cast<int>(std::ceil(area.width() * sc)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height() * sc)));
    area.x1 = area.x0 + w / sc;
    area.y1 = area.y0 + h / sc;
    if (bytes_ + static_cast<size_t>(w) * h * 4 > kCacheLimitBytes) drop_sprites();
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, sc, sc);
    cairo_translate(cr, -area.x0, -area.y0);
    const RsvgRectangle vp = viewport(s->box);
    if (s->framed) {
      rsvg_handle_render_layer(s->handle, cr, frame_id(frame).c_str(), &vp, nullptr);
    } else {
      rsvg_handle_render_document(s->handle, cr, &vp, nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    surf = without_alpha_if_opaque(surf);
    sp = {surf, area, sc};
    bytes_ += static_cast<size_t>(w) * h * 4;
  }
  auto [it, ok] = sprites_.emplace(key, sp);
  return it->second.surface ? &it->second : nullptr;
}

}  // namespace orvik::render
