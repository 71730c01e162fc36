// ArtCache: loading SVG symbols with librsvg, rasterising their frames (here or on the workers)
// and keeping the rasters within a budget.
#include "render/art_cache.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <regex>
#include <type_traits>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "render/resample.h"

namespace orvik::render {
namespace {

constexpr int kScaleSteps = 4096;

// A scale as whole steps: rasters are made and found at that.
int steps(double scale) { return std::max(1, static_cast<int>(std::lround(scale * kScaleSteps))); }

// The step at or next above `q` on a ladder of four steps to a doubling (each less than a fifth
// above the one below). A step already on the ladder, give or take its rounding, stays.
int ladder_step_up(int q) {
  const double rungs = 4 * std::log2(q / static_cast<double>(kScaleSteps));
  return steps(std::exp2(std::ceil(rungs - 1e-3) / 4));
}

// A picture without any transparent pixel is kept without alpha: Cairo then copies it instead of
// blending it, which matters for full-screen backgrounds. A full-screen picture may have seams
// where two shapes meet that are a little short of opaque at some scales (never holes: those
// keep the alpha); kept as is (its colours are stored premultiplied), such a pixel is the one it
// makes over black, which is where backgrounds are drawn. The
// pixels stay where they are (an opaque ARGB32 pixel is a valid RGB24 one), so a full-screen
// picture is not held twice.
cairo_surface_t* without_alpha_if_opaque(cairo_surface_t* surf, bool whole, bool* opaque) {
  *opaque = false;
  const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  const uint32_t least = whole ? 0xC0 : 0xFF;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) < least) return surf;
    }
  }
  cairo_surface_t* rgb = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, w, h, stride);
  static cairo_user_data_key_t owner;
  if (cairo_surface_status(rgb) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(rgb, &owner, surf, [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); }) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(rgb);
    return surf;
  }
  *opaque = true;
  return rgb;
}

std::string stem(std::string_view name) {
  const auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string frame_id(int frame) { return "#frame" + std::to_string(frame); }

RsvgRectangle viewport(const Rect& box) { return {box.x0, box.y0, box.width(), box.height()}; }

// A copy of the document cut to `area` (in its units) and drawn at w x h pixels. librsvg makes its
// temporary surfaces (one for every group with an opacity or a filter) as large as the whole
// viewport at the drawing's scale, so a small piece of a large document, or a band of a large
// picture, is made from a copy whose root viewBox is just that piece. nullptr when it cannot be
// read.
RsvgHandle* cut_document(std::string_view svg, const Rect& area, int w, int h) {
  const size_t root = svg.find("<svg");
  const size_t end = root == std::string_view::npos ? root : svg.find('>', root);
  if (end == std::string_view::npos) return nullptr;
  static const std::regex size_re(R"re(\s(width|height|viewBox|preserveAspectRatio)\s*=\s*"[^"]*")re");
  const std::string head = std::regex_replace(std::string(svg.substr(root, end - root)), size_re, "");
  char attrs[256];
  std::snprintf(attrs, sizeof attrs,
                " width=\"%d\" height=\"%d\" viewBox=\"%.17g %.17g %.17g %.17g\" preserveAspectRatio=\"none\"", w, h,
                area.x0, area.y0, area.width(), area.height());
  std::string doc;
  doc.reserve(svg.size() + 256);
  doc.append(svg.substr(0, root)).append(head).append(attrs).append(svg.substr(end));
  return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(doc.data()), doc.size(), nullptr);
}

// Whether `area` is a small part of a document's box: then drawing it from a copy cut to it is
// far cheaper than drawing the whole document clipped.
bool small_part(const Rect& area, const Rect& box) { return area.width() * area.height() * 4 < box.width() * box.height(); }

// Draws the frame (or the whole document when `id` is empty) of a handle filling w x h pixels.
void render_into(RsvgHandle* handle, cairo_t* cr, const std::string& id, int w, int h) {
  const RsvgRectangle vp{0, 0, static_cast<double>(w), static_cast<double>(h)};
  if (id.empty()) {
    rsvg_handle_render_document(handle, cr, &vp, nullptr);
  } else {
    rsvg_handle_render_layer(handle, cr, id.c_str(), &vp, nullptr);
  }
}

// The box of the pixels a frame really paints, searched within `search` (at up to four pixels a
// unit for small art, coarser for large). A search over a small part of the document is drawn
// from a copy cut to it (see cut_document), any other from the parsed document itself.
Rect painted_area(RsvgHandle* handle, std::string_view svg, const std::string& id, const Rect& box,
                  const Rect& search) {
  if (search.empty()) return Rect::none();
  const double kScan = std::clamp(std::sqrt(250000.0 / std::max(1.0, search.width() * search.height())), 0.25, 4.0);
  const Rect outer{std::floor(search.x0) - 1, std::floor(search.y0) - 1, std::ceil(search.x1) + 1, std::ceil(search.y1) + 1};
  const int w = static_cast<int>(std::ceil(outer.width() * kScan)), h = static_cast<int>(std::ceil(outer.height() * kScan));
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 16'000'000) return search;
  // Whole pixels of the scan: the area they cover in the document's units.
  const Rect area{outer.x0, outer.y0, outer.x0 + w / kScan, outer.y0 + h / kScan};
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surf);
  if (small_part(area, box)) {
    RsvgHandle* cut = cut_document(svg, area, w, h);
    if (cut) {
      render_into(cut, cr, id, w, h);
      g_object_unref(cut);
    }
  } else {
    const RsvgRectangle vp = viewport(box);
    cairo_scale(cr, kScan, kScan);
    cairo_translate(cr, -area.x0, -area.y0);
    rsvg_handle_render_layer(handle, cr, id.c_str(), &vp, nullptr);
  }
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

bool same_rect(const Rect& a, const Rect& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

// The rectangle a frame's raster covers: a full-bleed picture exactly its box (so an opaque
// one stays opaque), anything else its painted area with a unit of margin, which keeps the
// smooth filter from clipping the edge pixels. Widened to whole pixels at `sc`.
Rect raster_area(const Rect& bounds, const Rect& box, double sc, int* w, int* h) {
  const bool whole = same_rect(bounds, box);
  Rect area = whole ? box
                    : Rect{std::floor(bounds.x0) - 1, std::floor(bounds.y0) - 1, std::ceil(bounds.x1) + 1,
                           std::ceil(bounds.y1) + 1};
  // A whole picture ends on its last whole pixel when the scale's rounding leaves a sliver over
  // (800 units at 1.8 are 1440.03 pixels): a sliver of a pixel would be a transparent column.
  auto pixels = [&](double units) {
    const double px = units * sc;
    return std::max(1, static_cast<int>(whole && px - std::floor(px) < 0.25 ? std::floor(px) : std::ceil(px - 1e-6)));
  };
  *w = pixels(area.width());
  *h = pixels(area.height());
  area.x1 = area.x0 + *w / sc;
  area.y1 = area.y0 + *h / sc;
  return area;
}

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

}  // namespace

std::mutex& glyph_mutex() {
  static std::mutex m;
  return m;
}

size_t ArtCache::KeyHash::operator()(const Key& k) const {
  return mix(mix(mix(mix(reinterpret_cast<uintptr_t>(k.symbol), k.frame), k.q), k.turn), 1);
}

ArtCache::ArtCache(std::span<const EmbeddedFile> files, int workers) {
#ifdef __GLIBC__
  // Large rasters (full-screen art, a screen change's copy of the old screen, large art and a
  // bug's poses at 4K) come and go. Left to itself, glibc raises the size from which it hands
  // blocks straight to the system each time such a block is freed, after which they pile up in
  // the heap and their memory stays with the process; and each thread that makes art gets a heap
  // of its own to keep memory in. At 3840x2160 that kept some 9 MB of the menus' rasters into
  // play. So: one heap, and blocks from a quarter megabyte up always given back. From a megabyte
  // up (or half of one), the heap still held 5-12 MB free in play at 3840x2160, where rasters of
  // 250-500 kB had been let go: at that size the art cache stands at its budget, and lets go of
  // bug poses that it makes again a moment later. From a quarter megabyte it holds 2-8 MB, and
  // the peak there came down by about 4 MB on average; the price is the pages of those rasters
  // faulted in afresh, some 20 more a changed frame there (0.1-0.2 ms). Below that size the heap
  // keeps what it frees for reuse (and gives it back from time to time, below), since giving
  // pages back and faulting them in again on the next frame costs more than drawing it; at
  // 1920x1080 nothing a frame allocates is that large, and page faults in play did not change.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  for (const auto& f : files) {
    if (f.name.empty()) continue;
    auto s = std::make_unique<Symbol>();
    s->name = stem(f.name);
    s->svg = f.data;
    s->has_text = f.data.find("<text") != std::string_view::npos;
    symbols_[s->name] = std::move(s);
  }
  if (workers < 0) workers = 1;
  wanted_workers_ = workers;
}

ArtCache::~ArtCache() {
  {
    std::lock_guard lock(jobs_mutex_);
    stopping_ = true;
    urgent_.clear();
    later_.clear();
  }
  jobs_cv_.notify_all();
  jobs_cv_.notify_all();
  for (auto& t : workers_) t.join();
  for (auto& d : done_) {
    if (d.sprite.surface) cairo_surface_destroy(d.sprite.surface);
  }
  for (auto& [key, e] : sprites_) {
    if (e.sprite.surface) cairo_surface_destroy(e.sprite.surface);
  }
  for (auto& [name, s] : symbols_) {
    if (s->handle) g_object_unref(s->handle);
  }
}

ArtCache::Symbol* ArtCache::find(const std::string& symbol) {
  auto it = symbols_.find(symbol);
  return it == symbols_.end() ? nullptr : it->second.get();
}

bool ArtCache::parse_locked(Symbol& s) {
  if (s.handle) return true;
  {
    std::lock_guard info(s.info_mutex);
    if (s.loaded && !s.ok) return false;
  }
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(s.svg.data()), s.svg.size(), &err);
  std::lock_guard info(s.info_mutex);
  if (!handle) {
    s.loaded = true;
    s.error = err ? err->message : "unreadable SVG";
    if (err) g_error_free(err);
    return false;
  }
  s.handle = handle;
  if (s.loaded) return true;  // parsed again after it was let go: the rest is known
  s.loaded = s.ok = true;
  gboolean has_w = FALSE, has_h = FALSE, has_vb = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle vb{};
  rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &w, &has_h, &h, &has_vb, &vb);
  if (has_vb) {
    s.box = {vb.x, vb.y, vb.x + vb.width, vb.y + vb.height};
  } else {
    s.box = {0, 0, has_w ? w.length : 0, has_h ? h.length : 0};
  }
  // Frame groups are found by their ids; a plain scan, since the bug sheet is large.
  static constexpr std::string_view kFrameId = "id=\"frame";
  const std::string_view svg = s.svg;
  for (size_t at = svg.find(kFrameId); at != std::string_view::npos; at = svg.find(kFrameId, at + 1)) {
    size_t k = at + kFrameId.size();
    int n = 0;
    while (k < svg.size() && svg[k] >= '0' && svg[k] <= '9' && n < 100000) n = n * 10 + (svg[k++] - '0');
    if (k < svg.size() && svg[k] == '"' && n > 0) {
      s.framed = true;
      s.frames = std::max(s.frames, n);
    }
  }
  // The nine-slice insets sit on the root element, near the top.
  const std::string text(svg.substr(0, std::min<size_t>(svg.size(), 4096)));
  static const std::regex slice_re(R"re(data-slice\s*=\s*"\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+([-0-9.]+)\s*")re");
  std::smatch m;
  if (std::regex_search(text, m, slice_re)) {
    s.slice = Rect{std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()), std::stod(m[4].str())};
  }
  return true;
}

ArtCache::Symbol* ArtCache::loaded(const std::string& symbol) {
  Symbol* s = find(symbol);
  if (!s) return nullptr;
  {
    std::lock_guard info(s->info_mutex);
    if (s->loaded) return s;
  }
  std::lock_guard handle(s->handle_mutex);
  parse_locked(*s);
  return s;
}

std::string ArtCache::error(const std::string& symbol) {
  Symbol* s = loaded(symbol);
  if (!s) return "no such symbol";
  std::lock_guard info(s->info_mutex);
  return s->error;
}

int ArtCache::frames(const std::string& symbol) {
  Symbol* s = loaded(symbol);
  if (!s) return 0;
  std::lock_guard info(s->info_mutex);
  return s->ok ? s->frames : 0;
}

Rect ArtCache::box(const std::string& symbol) {
  Symbol* s = loaded(symbol);
  if (!s) return Rect::none();
  std::lock_guard info(s->info_mutex);
  return s->ok ? s->box : Rect::none();
}

std::optional<Rect> ArtCache::slice(const std::string& symbol) {
  Symbol* s = loaded(symbol);
  if (!s) return std::nullopt;
  std::lock_guard info(s->info_mutex);
  return s->slice;
}

Rect ArtCache::bounds(const std::string& symbol, int frame) {
  Symbol* s = find(symbol);
  return s ? frame_bounds(*s, frame) : Rect::none();
}

Rect ArtCache::frame_bounds(Symbol& s, int frame) {
  {
    std::lock_guard info(s.info_mutex);
    if (s.loaded) {
      if (!s.ok) return Rect::none();
      if (!s.framed) return s.box;
      if (auto it = s.bounds.find(frame); it != s.bounds.end()) return it->second;
      if (frame < 1 || frame > s.frames) return Rect::none();
    }
  }
  std::unique_lock<std::mutex> glyphs;
  if (s.has_text) glyphs = std::unique_lock(glyph_mutex());
  std::lock_guard handle(s.handle_mutex);
  const bool parsed = parse_locked(s);
  Rect box;
  {
    std::lock_guard info(s.info_mutex);
    if (!parsed) return Rect::none();
    if (!s.framed) return s.box;
    if (auto it = s.bounds.find(frame); it != s.bounds.end()) return it->second;
    box = s.box;
  }
  Rect r = Rect::none();
  const std::string id = frame_id(frame);
  if (frame >= 1 && rsvg_handle_has_sub(s.handle, id.c_str())) {
    const RsvgRectangle vp = viewport(box);
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_layer(s.handle, id.c_str(), &vp, &ink, &logical, nullptr) && ink.width > 0 &&
        ink.height > 0) {
      // librsvg's ink box ignores clipping and is often far too big; the painted pixels tell.
      // Art keeps inside its viewBox; a frame that covers all of it is a whole picture.
      const Rect search{std::max(ink.x, box.x0), std::max(ink.y, box.y0), std::min(ink.x + ink.width, box.x1),
                        std::min(ink.y + ink.height, box.y1)};
      const bool whole = search.x0 <= box.x0 && search.y0 <= box.y0 && search.x1 >= box.x1 && search.y1 >= box.y1 &&
                         box.width() * box.height() > 4096 * 4;
      r = whole ? box : painted_area(s.handle, s.svg, id, box, search);
    }
  }
  std::lock_guard info(s.info_mutex);
  s.bounds[frame] = r;
  return r;
}

bool ArtCache::prepare(Symbol& s, int frame, int q, Picture& pic) {
  const Rect b = frame_bounds(s, frame);
  if (b.empty()) return false;
  {
    std::lock_guard info(s.info_mutex);
    pic.box = s.box;
    pic.framed = s.framed;
  }
  pic.symbol = &s;
  pic.frame = frame;
  pic.scale = q / static_cast<double>(kScaleSteps);
  pic.area = raster_area(b, pic.box, pic.scale, &pic.w, &pic.h);
  pic.whole = same_rect(b, pic.box);
  pic.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
  if (cairo_surface_status(pic.surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pic.surface);
    pic.surface = nullptr;
    return false;
  }
  // Large pictures are made in bands, each from its own copy of the document cut to the band:
  // librsvg makes its temporary surfaces as large as the whole picture, hundreds of them for
  // the backgrounds, which a band keeps small. Bands can also be made side by side.
  const int stride = cairo_image_surface_get_stride(pic.surface);
  pic.band_rows = static_cast<size_t>(stride) * pic.h > kLargeBytes
                      ? std::max(64, static_cast<int>(kBandBytes / static_cast<size_t>(stride)))
                      : pic.h;
  return true;
}

bool ArtCache::cut_out(const Picture& pic) {
  // A document larger than this at the picture's scale is large.
  constexpr double kLargeDocumentPixels = 512 * 512;
  const double document = pic.box.width() * pic.box.height() * pic.scale * pic.scale;
  return pic.band_rows < pic.h || (small_part(pic.area, pic.box) && document > kLargeDocumentPixels);
}

void ArtCache::paint(Picture& pic, int y0, int y1) {
  Symbol& s = *pic.symbol;
  std::unique_lock<std::mutex> glyphs;
  if (s.has_text) glyphs = std::unique_lock(glyph_mutex());
  // A band, or a frame that covers a small part of a large document, comes from a copy of the
  // document cut to it (see cut_document); the rest from the symbol's own parsed document. A
  // small document is drawn into a small picture for less than a copy of it takes to parse: the
  // first and last frames of a burst took 5 ms each cut, and 1.5-2 ms from the document.
  const std::string id = pic.framed ? frame_id(pic.frame) : std::string();
  if (!cut_out(pic)) {
    const RsvgRectangle vp = viewport(pic.box);
    cairo_t* cr = cairo_create(pic.surface);
    cairo_scale(cr, pic.scale, pic.scale);
    cairo_translate(cr, -pic.area.x0, -pic.area.y0);
    std::lock_guard handle(s.handle_mutex);
    if (parse_locked(s)) {
      if (pic.framed) {
        rsvg_handle_render_layer(s.handle, cr, id.c_str(), &vp, nullptr);
      } else {
        rsvg_handle_render_document(s.handle, cr, &vp, nullptr);
      }
    }
    cairo_destroy(cr);
    return;
  }
  const Rect band{pic.area.x0, pic.area.y0 + y0 / pic.scale, pic.area.x0 + pic.w / pic.scale,
                  pic.area.y0 + y1 / pic.scale};
  RsvgHandle* cut = cut_document(s.svg, band, pic.w, y1 - y0);
  if (!cut) return;
  const int stride = cairo_image_surface_get_stride(pic.surface);
  cairo_surface_t* rows = cairo_image_surface_create_for_data(cairo_image_surface_get_data(pic.surface) +
                                                                  static_cast<size_t>(y0) * stride,
                                                              CAIRO_FORMAT_ARGB32, pic.w, y1 - y0, stride);
  cairo_t* cr = cairo_create(rows);
  render_into(cut, cr, id, pic.w, y1 - y0);
  cairo_destroy(cr);
  cairo_surface_destroy(rows);
  g_object_unref(cut);
}

Sprite ArtCache::finish(Picture& pic) {
  cairo_surface_mark_dirty(pic.surface);
  cairo_surface_flush(pic.surface);
  Sprite sp;
  sp.surface = without_alpha_if_opaque(pic.surface, pic.whole, &sp.opaque);
  pic.surface = nullptr;
  sp.area = pic.area;
  sp.scale = pic.scale;
  return sp;
}

Sprite ArtCache::rasterise(Symbol& s, int frame, int q) {
  Picture pic;
  if (!prepare(s, frame, q, pic)) return {};
  for (int y = 0; y < pic.h; y += pic.band_rows) paint(pic, y, std::min(pic.h, y + pic.band_rows));
  return finish(pic);
}

const Sprite* ArtCache::insert(const Key& key, Sprite sp) {
  Entry e;
  // A raster resampled for a scale and one made from the art for it are not the same pixels.
  sp.id = sp.resampled ? ~KeyHash{}(key) : KeyHash{}(key);
  sp.turn = key.turn;
  e.sprite = sp;
  e.used = frame_;
  if (sp.surface) e.bytes = static_cast<size_t>(cairo_image_surface_get_stride(sp.surface)) * cairo_image_surface_get_height(sp.surface);
  auto [it, fresh] = sprites_.emplace(key, e);
  if (!fresh) {
    if (sp.surface) cairo_surface_destroy(sp.surface);
  } else {
    bytes_ += e.bytes;
    evict();
  }
  it->second.used = frame_;
  return it->second.sprite.surface ? &it->second.sprite : nullptr;
}

void ArtCache::evict(uint64_t keep_from) {
  if (bytes_ + in_flight_bytes_ <= budget_) return;
  // The least recently used go first, down to a little under the budget so that the next
  // rasters do not each start a new search; what the screen shows stays.
  std::vector<std::pair<uint64_t, Key>> old;
  for (const auto& [key, e] : sprites_) {
    if (e.used < keep_from) old.emplace_back(e.used, key);
  }
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t goal = budget_ - budget_ / 8;
  size_t freed = 0;
  for (const auto& [used, key] : old) {
    if (bytes_ + in_flight_bytes_ <= goal) break;
    auto it = sprites_.find(key);
    if (it->second.sprite.surface) cairo_surface_destroy(it->second.sprite.surface);
    bytes_ -= it->second.bytes;
    freed += it->second.bytes;
    sprites_.erase(it);
  }
#ifdef __GLIBC__
  // Freed rasters leave holes in the heap that glibc keeps: give large amounts back at once.
  if (freed >= (8u << 20)) malloc_trim(0);
#endif
}

void ArtCache::set_budget(size_t bytes) {
  budget_ = bytes;
  evict();
}

size_t ArtCache::budget_for_output(int width, int height) {
  const size_t frame = static_cast<size_t>(std::max(width, 1)) * std::max(height, 1) * 4;
  return std::max<size_t>(40u << 20, frame + frame / 4);
}

const Sprite* ArtCache::turned(const Key& key, const Sprite& up) {
  // The upright pixels moved, not redrawn: each lands where a quarter-turned copy of the upright
  // raster would put it, so the picture is the same and drawing it is a plain copy.
  const int w = cairo_image_surface_get_width(up.surface), h = cairo_image_surface_get_height(up.surface);
  const bool odd = key.turn % 2 != 0;
  cairo_surface_t* surf = cairo_image_surface_create(up.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                     odd ? h : w, odd ? w : h);
  cairo_t* cr = cairo_create(surf);
  static constexpr int kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
  const int c = kCos[key.turn], s = kSin[key.turn];
  const double tx = key.turn == 1 ? h : key.turn == 2 ? w : 0;
  const double ty = key.turn == 2 ? h : key.turn == 3 ? w : 0;
  cairo_matrix_t m{static_cast<double>(c), static_cast<double>(s), static_cast<double>(-s), static_cast<double>(c), tx, ty};
  cairo_set_matrix(cr, &m);
  cairo_set_source_surface(cr, up.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  Sprite sp = up;
  sp.surface = surf;
  return insert(key, sp);
}

const Sprite* ArtCache::resampled(const Key& key, const Sprite& larger) {
  // Laid out as a raster made from the art at this scale would be, then filled from the larger
  // one: each pixel's centre taken back through the symbol's units into it, and filtered there.
  Picture pic;
  if (!prepare(*const_cast<Symbol*>(key.symbol), key.frame, key.q, pic)) return nullptr;
  const double k = pic.scale / larger.scale;
  resample(larger.surface,
           rt::Matrix{k, 0, 0, k, (larger.area.x0 - pic.area.x0) * pic.scale, (larger.area.y0 - pic.area.y0) * pic.scale},
           pic.surface);
  cairo_surface_mark_dirty(pic.surface);
  Sprite sp = larger;
  sp.opaque = false;  // its edge may be soft where the larger one's is not
  sp.resampled = true;
  sp.scale = pic.scale;
  sp.area = pic.area;
  sp.surface = std::exchange(pic.surface, nullptr);
  return insert(key, sp);
}

const Sprite* ArtCache::sprite(const std::string& symbol, int frame, double scale, int turn, bool wait, bool* pending,
                               bool may_ask, bool scaling) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  Symbol* s = find(symbol);
  if (!s) return nullptr;
  // Fine steps, so that a sprite almost always maps one to one onto the device pixels.
  const int q = steps(scale);
  turn &= 3;
  const Key key{s, frame, q, turn};
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.used = frame_;
    return it->second.sprite.surface ? &it->second.sprite : nullptr;
  }
  if (turn != 0) {
    const Sprite* up = sprite(symbol, frame, scale, 0, wait, pending, may_ask, scaling);
    return up ? turned(key, *up) : nullptr;
  }
  if (!may_ask) {
    if (pending) *pending = true;
    return nullptr;
  }
  if (!wait && wanted_workers_ > 0) {
    // Large art is left to the workers, and so is art that something can stand in for meanwhile
    // (the same frame at another scale); only small art nothing can replace is made here and now.
    const Rect b = frame_bounds(*s, frame);
    if (b.empty()) return insert(key, {});
    const double sc = q / static_cast<double>(kScaleSteps);
    const double pixels = (b.width() + 2) * sc * (b.height() + 2) * sc;
    if (scaling && pixels <= kResamplePixels) {
      // A swell, a pulse, a callout growing in: each tick's scale from the ladder's step above
      // it, resampled (a tenth of a millisecond for a bug, where the art takes two or three).
      const int up = ladder_step_up(q);
      if (up != q) {
        const Key step{s, frame, up, 0};
        if (auto it = sprites_.find(step); it != sprites_.end()) {
          it->second.used = frame_;
          return it->second.sprite.surface ? resampled(key, it->second.sprite) : insert(key, {});
        }
        const double su = up / static_cast<double>(kScaleSteps);
        ask(step, static_cast<size_t>((b.width() + 2) * su * (b.height() + 2) * su) * 4, true);
        if (pending) *pending = true;
        return nullptr;
      }
    }
    if (pixels > kMakeNowPixels || nearest(s, frame, sc)) {
      ask(key, static_cast<size_t>(pixels) * 4, true);
      if (pending) *pending = true;
      return nullptr;
    }
  }
  // Made here and now (a worker may be making it too: the first one in stays). Large art is made
  // in bands, each from its own parse, so only small art keeps the symbol's parsed document.
  s->used = frame_;
  return insert(key, rasterise(*s, frame, q));
}

void ArtCache::keep(const Sprite* sprite) {
  // Every raster handed out is the first member of its entry in sprites_, whose nodes stay put.
  static_assert(std::is_standard_layout_v<Entry> && offsetof(Entry, sprite) == 0);
  reinterpret_cast<Entry*>(const_cast<Sprite*>(sprite))->used = frame_;
}

bool ArtCache::ready(const std::string& symbol, int frame, double scale) {
  Symbol* s = find(symbol);
  if (!s || !(scale > 0) || !std::isfinite(scale)) return false;
  const int q = steps(scale);
  return sprites_.count(Key{s, frame, q, 0}) != 0;
}

const Sprite* ArtCache::stand_in(const std::string& symbol, int frame, double scale) {
  Symbol* s = find(symbol);
  return s ? nearest(s, frame, scale) : nullptr;
}

const Sprite* ArtCache::nearest(const Symbol* s, int frame, double scale) {
  const Sprite* best = nullptr;
  double best_d = 0;
  for (auto& [key, e] : sprites_) {
    if (key.symbol != s || key.frame != frame || key.turn != 0 || !e.sprite.surface) continue;
    const double d = std::fabs(std::log(e.sprite.scale / scale));
    if (!best || d < best_d) {
      best = &e.sprite;
      best_d = d;
      e.used = frame_;
    }
  }
  return best;
}

void ArtCache::prefetch(const std::string& symbol, int frame, double scale) {
  Symbol* s = find(symbol);
  if (!s || wanted_workers_ == 0 || !(scale > 0) || !std::isfinite(scale)) return;
  const int q = steps(scale);
  const Key key{s, frame, q, 0};
  if (sprites_.count(key) || asked_.count(key)) return;
  const Rect b = frame_bounds(*s, frame);
  if (b.empty()) return;
  const double sc = q / static_cast<double>(kScaleSteps);
  const auto bytes = static_cast<size_t>((b.width() + 2) * sc * (b.height() + 2) * sc) * 4;
  // Only into room to spare: what is made ahead never pushes out what the screen shows.
  if (bytes_ + in_flight_bytes_ + bytes > budget_ - budget_ / 8) return;
  ask(key, bytes, false);
}

void ArtCache::ask(const Key& key, size_t bytes, bool urgent) {
  if (asked_.count(key)) return;
  // A small raster is made from the symbol's own parsed document (a large one in bands).
  if (bytes < kLargeBytes) const_cast<Symbol*>(key.symbol)->used = frame_;
  // Room for it first, so that the old screen's art goes before the new one's is made.
  in_flight_bytes_ += bytes;
  asked_[key] = bytes;
  evict();
  enqueue({const_cast<Symbol*>(key.symbol), key.frame, key.q, Job::Kind::Raster, bytes, nullptr, 0, 0}, urgent);
}

void ArtCache::end_frame() {
  // Everything the frame shows has been asked for: the rest can go, the last frame's too.
  evict(frame_);
}

void ArtCache::begin_frame() {
  ++frame_;
  evict();
  // Parsed art not used for a while is let go (it is parsed again when needed).
  if (frame_ % 128 == 0) {
    for (auto& [name, s] : symbols_) {
      if (s->used + 250 > frame_ || !s->handle_mutex.try_lock()) continue;
      if (s->handle) {
        g_object_unref(s->handle);
        s->handle = nullptr;
      }
      s->handle_mutex.unlock();
    }
#ifdef __GLIBC__
    // Art that came and went leaves free holes in the heap, which glibc keeps for later: give
    // them back when they add up, and only then. Every page given back is faulted in again when
    // the heap hands it out next, at some 15 µs a page on a virtual machine: trimming whenever
    // parsed art was let go, a few megabytes, cost a board in play at 1920x1080 two to three
    // faults a frame, a seventh of a changed frame's time, and lowered no peak.
    if (mallinfo2().fordblks > (16u << 20)) malloc_trim(0);
#endif
  }
}

void ArtCache::prefetch_bounds() {
  if (wanted_workers_ == 0) return;
  for (auto& [name, s] : symbols_) enqueue({s.get(), 0, 0, Job::Kind::Bounds, 0, nullptr, 0, 0}, false);
}

bool ArtCache::collect() {
  std::vector<Done> done;
  {
    std::lock_guard lock(jobs_mutex_);
    done.swap(done_);
  }
  for (auto& d : done) {
    if (auto it = asked_.find(d.key); it != asked_.end()) {
      in_flight_bytes_ -= std::min(in_flight_bytes_, it->second);
      asked_.erase(it);
    }
    insert(d.key, d.sprite);
  }
  return !done.empty();
}

size_t ArtCache::in_flight() const { return asked_.size(); }

void ArtCache::start_workers() {
  while (static_cast<int>(workers_.size()) < wanted_workers_) workers_.emplace_back([this] { work(); });
}

void ArtCache::enqueue(Job job, bool urgent) {
  {
    std::lock_guard lock(jobs_mutex_);
    (urgent ? urgent_ : later_).push_back(job);
  }
  start_workers();
  jobs_cv_.notify_one();
}

void ArtCache::work() {
#ifdef __linux__
  // Making art ahead gives way to the game's own thread.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 2);
#endif
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobs_mutex_);
      // A large picture waits while another one is being made: its bands come first.
      auto runnable = [this](const Job& j) { return !(j.kind == Job::Kind::Raster && j.bytes >= kLargeBytes && pictures_ > 0); };
      auto take = [&](std::deque<Job>& queue) {
        for (auto it = queue.begin(); it != queue.end(); ++it) {
          if (!runnable(*it)) continue;
          job = *it;
          queue.erase(it);
          return true;
        }
        return false;
      };
      jobs_cv_.wait(lock, [&] { return stopping_ || take(urgent_) || take(later_); });
      if (stopping_) return;
      if (job.kind == Job::Kind::Raster && job.bytes >= kLargeBytes) ++pictures_;
    }
    Symbol& s = *job.symbol;
    if (job.kind == Job::Kind::Bounds) {
      bool all;
      {
        std::lock_guard info(s.info_mutex);
        all = s.all_bounds;
      }
      if (all) continue;
      // Frame by frame, giving way to art the screen is waiting for: the rest of the symbol
      // goes back to the front of the queue of work that can wait.
      const int first = std::max(1, job.frame);
      frame_bounds(s, first);
      int frames;
      {
        std::lock_guard info(s.info_mutex);
        frames = s.framed ? s.frames : 1;
      }
      bool yielded = false;
      for (int f = first + 1; f <= frames && !yielded; ++f) {
        {
          std::lock_guard lock(jobs_mutex_);
          if (!urgent_.empty() || stopping_) {
            later_.push_front({&s, f, 0, Job::Kind::Bounds, 0, nullptr, 0, 0});
            yielded = true;
          }
        }
        if (!yielded) frame_bounds(s, f);
      }
      if (yielded) continue;
      {
        std::lock_guard info(s.info_mutex);
        s.all_bounds = true;
      }
      // Art the game has not shown yet is let go again: parsed, all of it takes tens of megabytes.
      if (s.used.load() == 0) {
        std::lock_guard handle(s.handle_mutex);
        if (s.handle) g_object_unref(s.handle);
        s.handle = nullptr;
      }
      continue;
    }
    if (job.kind == Job::Kind::Raster && job.bytes >= kLargeBytes) {
      // A large picture: its bands go to the front of the queue, for every worker to take.
      auto pic = std::make_shared<Picture>();
      pic->key = Key{job.symbol, job.frame, job.q, 0};
      const bool ok = prepare(s, job.frame, job.q, *pic);
      std::lock_guard lock(jobs_mutex_);
      if (!ok || pic->band_rows >= pic->h) {
        --pictures_;
        if (ok) {
          pic->band_rows = pic->h;  // small after all: made whole below
          urgent_.push_front({job.symbol, job.frame, job.q, Job::Kind::Band, 0, pic, 0, pic->h});
          ++pictures_;
          pic->left = 1;
        } else {
          done_.push_back({pic->key, Sprite{}});
        }
        jobs_cv_.notify_all();
        continue;
      }
      std::vector<Job> bands;
      for (int y = 0; y < pic->h; y += pic->band_rows) {
        bands.push_back({job.symbol, job.frame, job.q, Job::Kind::Band, 0, pic, y, std::min(pic->h, y + pic->band_rows)});
      }
      pic->left = static_cast<int>(bands.size());
      for (auto it = bands.rbegin(); it != bands.rend(); ++it) urgent_.push_front(*it);
      jobs_cv_.notify_all();
      continue;
    }
    if (job.kind == Job::Kind::Band) {
      paint(*job.picture, job.y0, job.y1);
      std::lock_guard lock(jobs_mutex_);
      if (--job.picture->left == 0) {
        --pictures_;
        done_.push_back({job.picture->key, finish(*job.picture)});
        jobs_cv_.notify_all();
      }
      continue;
    }
    Sprite sp = rasterise(s, job.frame, job.q);
    std::lock_guard lock(jobs_mutex_);
    if (stopping_) {
      if (sp.surface) cairo_surface_destroy(sp.surface);
      return;
    }
    done_.push_back({Key{job.symbol, job.frame, job.q, 0}, sp});
  }
}

}  // namespace orvik::render
