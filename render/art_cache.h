// ArtCache: the SVG symbols, parsed once, and their frames rasterised once per scale and quarter
// turn, within a memory budget. Large rasters can be made ahead on worker threads, so that a new
// screen's art never holds up the game's tick.
#pragma once

#include <cairo.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "runtime/geometry.h"
#include "tools/embed/embedded_file.h"

typedef struct _RsvgHandle RsvgHandle;

namespace orvik::render {

using rt::Rect;

// One frame of a symbol as pixels. The upright raster covers `area` (in the symbol's units) at
// `scale` device pixels per unit; a turned raster holds the same pixels turned by `turn` quarter
// turns clockwise.
struct Sprite {
  cairo_surface_t* surface = nullptr;
  Rect area;
  double scale = 1;
  int turn = 0;
  bool opaque = false;     // no transparent pixel (kept without alpha, so it is copied, not blended)
  bool resampled = false;  // made from the same frame at a larger scale, not from the art
  uint64_t id = 0;         // names the pixels: equal ids, equal pixels
};

// Held while Pango or Cairo's font code runs: the text painter on the main thread and a worker
// rasterising art with text in it never lay out glyphs at the same time.
std::mutex& glyph_mutex();

class ArtCache {
 public:
  // Symbols are found by file stem: "bugs/bug" serves the symbol "bug". `workers` threads make
  // rasters ahead (0: everything is made on the caller's thread; -1: as many as suit the machine).
  explicit ArtCache(std::span<const EmbeddedFile> files, int workers = -1);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  bool has(const std::string& symbol) const { return symbols_.count(symbol) != 0; }
  // The symbol's frame count (1 for a symbol drawn whole), 0 when unknown.
  int frames(const std::string& symbol);
  // Where a frame draws, in the symbol's units; empty when the frame draws nothing.
  Rect bounds(const std::string& symbol, int frame);
  // The symbol's whole box (its viewBox).
  Rect box(const std::string& symbol);
  // Nine-slice insets (left, top, right, bottom) of a stretchable symbol.
  std::optional<Rect> slice(const std::string& symbol);
  // Why a symbol failed to load, for the log ("" when it loaded).
  std::string error(const std::string& symbol);

  // The frame rasterised at about `scale` pixels per unit, turned by `turn` quarter turns;
  // nullptr when it draws nothing. With `wait` false a large raster not made yet is left to the
  // workers: then nullptr comes back and *pending is set (look again after collect()). With
  // `may_ask` false nothing is made or asked for: a raster not made yet comes back nullptr, *pending
  // set. With `scaling` (the art's scale changes from tick to tick, and the caller does not wait)
  // art up to kResamplePixels not made yet at that scale is resampled from the frame made at the
  // next step up a ladder of four steps to a doubling, which is asked for instead while it is not
  // there: a swelling bug takes a raster from the art per step, not one per tick.
  const Sprite* sprite(const std::string& symbol, int frame, double scale, int turn = 0, bool wait = true,
                       bool* pending = nullptr, bool may_ask = true, bool scaling = false);
  // Marks a raster that sprite() returned in this frame or the one before as used in this frame,
  // as looking it up again would (one returned earlier may have been let go since).
  void keep(const Sprite* sprite);
  // Whether the frame is rasterised at about `scale` (upright), without asking for it.
  bool ready(const std::string& symbol, int frame, double scale);
  // Some raster of the frame at another scale (the nearest one cached), to show while the right
  // one is made; nullptr when there is none.
  const Sprite* stand_in(const std::string& symbol, int frame, double scale);
  // Asks the workers for the frame at that scale, unless it is cached or on its way.
  void prefetch(const std::string& symbol, int frame, double scale);
  // Asks the workers for every symbol's frame bounds (they are the same at every scale).
  void prefetch_bounds();
  // Takes in the rasters the workers finished; true when any arrived.
  bool collect();
  // Rasters asked for and not taken in yet.
  size_t in_flight() const;

  // Starts a frame: rasters used from here on, and those used in the frame before, are kept
  // whatever the budget (the screen shows them).
  void begin_frame();
  // Ends building a frame: every raster it uses has been asked for.
  void end_frame();
  // The frames begun so far.
  uint64_t frame() const { return frame_; }
  // The bytes of rasters kept for reuse; the least recently used go first beyond it.
  void set_budget(size_t bytes);
  size_t budget() const { return budget_; }
  size_t cached_bytes() const { return bytes_; }
  // What an output of that size needs: its backgrounds and the board's art, with room for the
  // next screen's where the backgrounds are small (up to 3840x2160 it is 40 MB, of which a
  // background takes 24 MB at that size: the next screen's is made when it comes).
  static size_t budget_for_output(int width, int height);

  // How many pixels a raster may have to be made on the spot when the caller does not wait.
  static constexpr long long kMakeNowPixels = 72'000;
  // How many pixels a raster of art whose scale changes may have to be resampled on the spot
  // from the ladder's step above (a callout's ribbon growing in at 1920x1080 has 100,000).
  static constexpr long long kResamplePixels = 4 * kMakeNowPixels;
  // Rasters this large are made one at a time, in bands of about kBandBytes.
  static constexpr size_t kLargeBytes = 4u << 20, kBandBytes = 1536u << 10;

 private:
  struct Symbol {
    std::string name;
    std::string_view svg;
    bool has_text = false;  // art with text goes through Pango: rasterised under the glyph lock
    // The parsed document, made when needed and let go when unused for a while: `handle_mutex` is
    // held while it is made or used (by any thread). `info_mutex` guards what was read from it
    // (the fields below), and is only held briefly.
    std::mutex handle_mutex;
    RsvgHandle* handle = nullptr;
    // The frame its parsed document was last needed on this thread (written by this thread only).
    std::atomic<uint64_t> used{0};
    std::mutex info_mutex;
    bool loaded = false, ok = false;
    Rect box;
    int frames = 1;
    bool framed = false;  // has frameN groups
    std::optional<Rect> slice;
    std::map<int, Rect> bounds;
    bool all_bounds = false;
    std::string error;
  };
  struct Key {
    const Symbol* symbol;
    int frame, q, turn;
    bool operator==(const Key& o) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Sprite sprite;
    size_t bytes = 0;
    uint64_t used = 0;
  };
  // A raster being made, whole or in bands.
  struct Picture {
    Key key{};
    Symbol* symbol = nullptr;
    int frame = 0;
    Rect box, area;
    bool framed = false, whole = false;
    double scale = 1;
    int w = 0, h = 0, band_rows = 0;
    cairo_surface_t* surface = nullptr;
    int left = 0;  // bands still to paint (under jobs_mutex_)
    ~Picture() {
      if (surface) cairo_surface_destroy(surface);
    }
  };
  struct Job {
    enum class Kind { Bounds, Raster, Band };
    Symbol* symbol = nullptr;
    int frame = 0, q = 0;
    Kind kind = Kind::Raster;
    size_t bytes = 0;
    std::shared_ptr<Picture> picture;  // Band: the picture and its rows
    int y0 = 0, y1 = 0;
  };

  struct Done {
    Key key;
    Sprite sprite;
  };

  Symbol* find(const std::string& symbol);
  // Parses the handle (reading the box, frames and slice the first time); false when it cannot
  // be read. Needs handle_mutex held.
  bool parse_locked(Symbol& s);
  Symbol* loaded(const std::string& symbol);
  Rect frame_bounds(Symbol& s, int frame);
  // The upright raster, made on this thread (any thread): prepared, painted (in bands when
  // large) and finished.
  Sprite rasterise(Symbol& s, int frame, int q);
  bool prepare(Symbol& s, int frame, int q, Picture& pic);
  // Whether the picture (or its band) is drawn from a copy of the document cut to it.
  static bool cut_out(const Picture& pic);
  void paint(Picture& pic, int y0, int y1);
  Sprite finish(Picture& pic);
  const Sprite* insert(const Key& key, Sprite sp);
  const Sprite* turned(const Key& key, const Sprite& upright);
  // The frame at scale step `q` resampled from `larger`, the same frame a little larger.
  const Sprite* resampled(const Key& key, const Sprite& larger);
  // Frees the least recently used rasters down to the budget, keeping those used since the
  // frame `keep_from` (by default the frame before this one, which the screen may still show).
  void evict(uint64_t keep_from);
  void evict() { evict(frame_ - 1); }
  const Sprite* nearest(const Symbol* s, int frame, double scale);
  void ask(const Key& key, size_t bytes, bool urgent);
  void start_workers();
  void enqueue(Job job, bool urgent);
  void work();

  // Looked up by name for every clip with art on every tick: hashed, not a tree of string
  // comparisons.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<Symbol>, NameHash, std::equal_to<>> symbols_;
  std::unordered_map<Key, Entry, KeyHash> sprites_;
  size_t bytes_ = 0;
  size_t budget_ = 192u << 20;
  uint64_t frame_ = 2;

  // The workers and what they share with this thread.
  int wanted_workers_ = 0;
  std::vector<std::thread> workers_;
  mutable std::mutex jobs_mutex_;
  std::condition_variable jobs_cv_;
  int pictures_ = 0;  // large pictures being made (under jobs_mutex_)
  std::deque<Job> urgent_, later_;
  std::vector<Done> done_;
  // Rasters queued or being made (this thread only), with the bytes they will take.
  std::unordered_map<Key, size_t, KeyHash> asked_;
  size_t in_flight_bytes_ = 0;
  bool stopping_ = false;
};

}  // namespace orvik::render
