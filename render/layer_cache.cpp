#include "render/layer_cache.h"

#include <cstdlib>
#include <cstring>

namespace orvik::render {
namespace {

long long size_of(cairo_surface_t* s) {
  return static_cast<long long>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
}

// A picture whose memory is not cleared first (Cairo clears its own): for a drawing that sets
// every pixel, a turning bug's pose, the clearing was a tenth of the time.
cairo_surface_t* uncleared(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0 || height <= 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  void* data = std::malloc(static_cast<size_t>(stride) * static_cast<size_t>(height));
  if (!data) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32,
                                                           width, height, stride);
  static cairo_user_data_key_t owned;
  if (cairo_surface_set_user_data(s, &owned, data, std::free) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    std::free(data);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  return s;
}

}  // namespace

LayerCache::~LayerCache() {
  for (auto& [key, e] : entries_) cairo_surface_destroy(e.surface);
  for (cairo_surface_t* s : spares_) cairo_surface_destroy(s);
}

void LayerCache::touch(Entry& e) {
  e.frame = frame_;
  order_.splice(order_.begin(), order_, e.place);
}

cairo_surface_t* LayerCache::get(uint64_t key, int width, int height, const std::function<void(cairo_t*)>& draw,
                                 bool draw_sets_every_pixel) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    touch(it->second);
    return it->second.surface;
  }
  cairo_surface_t* s = nullptr;
  for (size_t i = 0; i < spares_.size(); ++i) {
    if (cairo_image_surface_get_width(spares_[i]) == width && cairo_image_surface_get_height(spares_[i]) == height) {
      s = spares_[i];
      spare_bytes_ -= size_of(s);
      spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!draw_sets_every_pixel) {
        cairo_surface_flush(s);
        std::memset(cairo_image_surface_get_data(s), 0, static_cast<size_t>(size_of(s)));
        cairo_surface_mark_dirty(s);
      }
      break;
    }
  }
  if (!s) s = draw_sets_every_pixel ? uncleared(width, height) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  order_.push_front(key);
  entries_[key] = {s, frame_, order_.begin()};
  bytes_ += size_of(s);
  return s;
}

void LayerCache::spare(cairo_surface_t* s, long long budget) {
  // Spares take no more than the budget either, the oldest going first.
  spare_bytes_ += size_of(s);
  spares_.push_back(s);
  while (!spares_.empty() && (spares_.size() > kSpares || spare_bytes_ > budget)) {
    spare_bytes_ -= size_of(spares_.front());
    cairo_surface_destroy(spares_.front());
    spares_.erase(spares_.begin());
  }
}

void LayerCache::use(uint64_t key) {
  if (auto it = entries_.find(key); it != entries_.end()) touch(it->second);
}

void LayerCache::end_frame(long long budget) {
  while (bytes_ > budget && !order_.empty()) {
    auto it = entries_.find(order_.back());
    if (it->second.frame == frame_) break;  // the rest are in use
    bytes_ -= size_of(it->second.surface);
    spare(it->second.surface, budget);
    entries_.erase(it);
    order_.pop_back();
  }
  ++frame_;
}

}  // namespace orvik::render
