// ArtCache: loading SVG symbols with librsvg and caching their rasters.
#include "render/art_cache.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <regex>

namespace orvik::render {
namespace {

constexpr size_t kCacheLimitBytes = 192u << 20;

std::string stem(std::string_view name) {
  const auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string frame_id(int frame) { return "#frame" + std::to_string(frame); }

RsvgRectangle viewport(const Rect& box) { return {box.x0, box.y0, box.width(), box.height()}; }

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

  const std::string text(svg);
  static const std::regex frame_re(R"re(id\s*=\s*"frame([0-9]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), frame_re); it != std::sregex_iterator(); ++it) {
    s->framed = true;
    s->frames = std::max(s->frames, std::stoi((*it)[1].str()));
  }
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
      r = {ink.x, ink.y, ink.x + ink.width, ink.y + ink.height};
    }
  }
  s->bounds[frame] = r;
  return r;
}

const Sprite* ArtCache::sprite(const std::string& symbol, int frame, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const int q = std::max(1, static_cast<int>(std::lround(scale * 64)));
  const auto key = std::make_tuple(symbol, frame, q);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.surface ? &it->second : nullptr;

  Symbol* s = load(symbol);
  const Rect b = bounds(symbol, frame);
  Sprite sp;
  if (s->handle && !b.empty()) {
    const double sc = q / 64.0;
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
    sp = {surf, area, sc};
    bytes_ += static_cast<size_t>(w) * h * 4;
  }
  auto [it, ok] = sprites_.emplace(key, sp);
  return it->second.surface ? &it->second : nullptr;
}

}  // namespace orvik::render
