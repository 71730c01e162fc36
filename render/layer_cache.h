// LayerCache: pictures drawn ahead of the frame. Art whose pixels depend on the clip it is drawn
// under (line drawings, pictures turned or scaled, turned text) is drawn once, whole, into a
// picture of its own, which the frame then copies: a copy comes out the same under any clip, so
// a frame drawn in parts needs no tiles round such art. What the draw list uses is kept; the
// rest is kept within a budget, the least recently used going first, since animations come back
// to the same poses (a bug glancing aside, the loaded bug's pulse).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

namespace orvik::render {

class LayerCache {
 public:
  LayerCache() = default;
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // The picture named `key` (width x height pixels, with alpha), drawn by `draw` the first time
  // it is asked for, on a cleared picture unless `draw` sets every pixel itself. Null only when
  // Cairo cannot make the picture.
  cairo_surface_t* get(uint64_t key, int width, int height, const std::function<void(cairo_t*)>& draw,
                       bool draw_sets_every_pixel = false);
  // The frame being built uses the picture named `key` (if it is kept, it stays).
  void use(uint64_t key);
  // Lets go of the least recently used pictures the frame just drawn did not use, down to
  // `budget` bytes in all, the frame's own counted first (and keeps spares for reuse within the
  // same budget).
  void end_frame(long long budget);
  // What the kept pictures take (spares aside).
  long long bytes() const { return bytes_; }
  // How many pictures have been drawn so far.
  long long drawn() const { return drawn_; }

 private:
  // A picture's memory, ours (Cairo's own pictures clear theirs, which a drawing that sets every
  // pixel does not need).
  struct Memory {
    unsigned char* data = nullptr;
    long long bytes = 0;
  };
  struct Entry {
    cairo_surface_t* surface = nullptr;
    Memory memory;
    uint64_t frame = 0;
    std::list<uint64_t>::iterator place;  // in `order_`
  };
  void touch(Entry& e);
  // Memory of pictures let go, kept for the next pictures: a glancing bug needs a new pose every
  // tick, and fresh memory for it (mapped, faulted in) cost as much as drawing it. A piece serves
  // a picture of its size or up to a quarter smaller.
  static constexpr size_t kSpares = 8;
  Memory take(long long bytes);
  void spare(Memory m, long long budget);
  std::vector<Memory> spares_;
  long long spare_bytes_ = 0;
  std::unordered_map<uint64_t, Entry> entries_;
  std::list<uint64_t> order_;  // most recently used first
  uint64_t frame_ = 1;
  long long bytes_ = 0;
  long long drawn_ = 0;
};

}  // namespace orvik::render
