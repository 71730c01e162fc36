#include "render/layer_cache.h"

#include <cstdlib>
#include <cstring>

namespace orvik::render {

namespace {

// Lets go of a picture on our memory: true when the memory is free to use again, false when
// Cairo still holds the picture (a pattern not yet let go), which then frees it itself.
bool let_go(cairo_surface_t* s, unsigned char* data) {
  if (cairo_surface_get_reference_count(s) <= 1) {
    cairo_surface_destroy(s);
    return true;
  }
  // (Should Cairo have no memory to note that in, the memory stays taken: better than freed
  // under a picture still in use.)
  static cairo_user_data_key_t owned;
  cairo_surface_set_user_data(s, &owned, data, std::free);
  cairo_surface_destroy(s);
  return false;
}

}  // namespace

LayerCache::~LayerCache() {
  for (auto& [key, e] : entries_) {
    if (let_go(e.surface, e.memory.data)) std::free(e.memory.data);
  }
  for (const Memory& m : spares_) std::free(m.data);
}

void LayerCache::touch(Entry& e) {
  e.frame = frame_;
  order_.splice(order_.begin(), order_, e.place);
}

LayerCache::Memory LayerCache::take(long long bytes) {
  size_t best = spares_.size();
  for (size_t i = 0; i < spares_.size(); ++i) {
    const long long have = spares_[i].bytes;
    if (have >= bytes && have - have / 4 <= bytes && (best == spares_.size() || have < spares_[best].bytes)) best = i;
  }
  if (best < spares_.size()) {
    const Memory m = spares_[best];
    spare_bytes_ -= m.bytes;
    spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(best));
    return m;
  }
  return {static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes))), bytes};
}

cairo_surface_t* LayerCache::get(uint64_t key, int width, int height, const std::function<void(cairo_t*)>& draw,
                                 bool draw_sets_every_pixel) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    touch(it->second);
    return it->second.surface;
  }
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0 || height <= 0) return nullptr;
  const long long bytes = static_cast<long long>(stride) * height;
  const Memory memory = take(bytes);
  if (!memory.data) return nullptr;
  if (!draw_sets_every_pixel) std::memset(memory.data, 0, static_cast<size_t>(bytes));
  cairo_surface_t* s = cairo_image_surface_create_for_data(memory.data, CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    std::free(memory.data);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  draw(cr);
  ++drawn_;
  cairo_destroy(cr);
  cairo_surface_flush(s);
  order_.push_front(key);
  entries_[key] = {s, memory, frame_, order_.begin()};
  bytes_ += memory.bytes;
  return s;
}

void LayerCache::spare(Memory m, long long budget) {
  // Spares take no more than the budget either, the oldest going first.
  spare_bytes_ += m.bytes;
  spares_.push_back(m);
  while (!spares_.empty() && (spares_.size() > kSpares || spare_bytes_ > budget)) {
    spare_bytes_ -= spares_.front().bytes;
    std::free(spares_.front().data);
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
    bytes_ -= it->second.memory.bytes;
    if (let_go(it->second.surface, it->second.memory.data)) spare(it->second.memory, budget);
    entries_.erase(it);
    order_.pop_back();
  }
  ++frame_;
}

}  // namespace orvik::render
