// Renderer: draws a stage's clip tree with Cairo at any output size, the 800x600 stage scaled to
// fit and centred with black bars, so full screen stays sharp. It can draw a whole frame, or only
// what changed since the frame a target already shows.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/art_cache.h"
#include "render/layer_cache.h"
#include "render/text_painter.h"
#include "runtime/stage.h"

namespace orvik::render {

// A rectangle of whole output pixels, [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool operator==(const PixelRect&) const = default;
};

// What a target (a window surface, an image) shows: the draw list of the frame last drawn on
// it, so that the next frame can be compared with it.
class ShownFrame {
 public:
  // The target's pixels can no longer be trusted (a new surface): the next frame is drawn whole.
  void forget() { valid_ = false; }
  bool valid() const { return valid_; }

 private:
  friend class Renderer;
  struct Shown {
    const void* id;
    int part;
    uint64_t key;
    PixelRect box;
    bool safe;
  };
  // An item's place in items_, the list sorted by what it is (then by place).
  struct Slot {
    const void* id;
    int part;
    size_t at;
    bool operator<(const Slot& o) const {
      if (id != o.id) return std::less<const void*>{}(id, o.id);
      return part != o.part ? part < o.part : at < o.at;
    }
  };
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::vector<Shown> items_;
  std::vector<Slot> index_;
};

// What draw_changes() did.
struct FrameUpdate {
  // The pixels drawn anew, as a few disjoint rectangles; empty when nothing changed.
  std::vector<PixelRect> rects;
  // Art is still being rasterised: nothing was drawn and the target keeps its frame. Try again.
  bool waiting = false;
  // Part of the frame stands in for art still being made: draw again once it has come.
  bool provisional = false;
  // Art that has just come to rest is still drawn as it was while moving: draw again on the next
  // tick, when it is drawn at its own scale.
  bool settling = false;
};

class Renderer {
 public:
  explicit Renderer(ArtCache& art);

  // Draws the whole stage into `cr`, whose target is width x height pixels (waiting for any art).
  void draw(cairo_t* cr, rt::Stage& stage, int width, int height);
  // Draws into `cr` only what changed since `shown` was drawn on the same target, and records
  // the new frame in it. The first frame, a new size or a forgotten target draw everything.
  // Unless `wait_for_art`, large art not rasterised yet is left to the art cache's workers.
  FrameUpdate draw_changes(cairo_t* cr, rt::Stage& stage, int width, int height, ShownFrame& shown,
                           bool wait_for_art = false);

  // The side of the square tiles in which art that depends on its clip is drawn.
  static int tile_size(int width, int height);
  // Stage coordinates to output pixels for that output size (scale, then centring offset).
  static rt::Matrix stage_to_output(int width, int height);

  // A fingerprint of everything that decides the picture: equal fingerprints draw equal frames,
  // so a still screen need not be drawn again.
  static uint64_t scene_signature(rt::Stage& stage);

  // Tells the stage how big each symbol's frames are, for width/height and hit tests.
  void provide_art_bounds(rt::Stage& stage);

  ArtCache& art() { return art_; }
  // How many pictures of art turned, scaled or drawn ahead have been made so far.
  long long pictures_drawn() const { return layers_.drawn(); }

  // One thing drawn: a clip's line drawing, art or text, where it lands on the output and a key
  // that changes whenever its pixels may change.
  struct Item {
    enum class Kind : uint8_t { Lines, Sprite, Slices, Text };
    Kind kind = Kind::Lines;
    rt::Clip* clip = nullptr;
    rt::Matrix m;      // the clip's units to output pixels
    double alpha = 1, brightness = 1;
    const Sprite* sprite = nullptr;
    rt::Matrix paint;  // Sprite: the sprite's pixels to output pixels
    bool exact = false;  // Sprite: whole pixels, one to one (a plain copy)
    uint64_t content = 0;  // what it draws, wherever and however it is placed
    uint64_t key = 0;
    PixelRect box;     // every output pixel it may touch
    PixelRect opaque;  // output pixels it covers whatever lies below (may be empty)
    // Comes out the same under any clip (copies, upright pictures, upright text): drawn under the
    // clip of the rectangle redrawn. Other items are drawn tile by tile.
    bool safe = false;
    // Partly outside a mask (output pixels): `box` is cut to it, `reach` is what it would touch
    // without it.
    bool cut = false;
    PixelRect mask, reach;
    // Drawn ahead into a picture of its own covering `layer_box` (its reach), which the frame
    // copies: then it is safe. 0 when drawn straight.
    uint64_t layer = 0;
    PixelRect layer_box;
    // Sprite: large and turned or scaled, resampled straight into the frame where it is drawn, as
    // a picture covering `layer_box` would hold it: safe, and kept nowhere.
    bool direct = false;
    // Upright text: drawn at this scale (0 for other text) into a picture of its box. Where that
    // is another scale than the item's (growing in, squeezed), `raster` names that picture, which
    // is resampled into the item's.
    double raster_sx = 0, raster_sy = 0;
    uint64_t raster = 0;
    // Lines: one stroke of a line drawing made only of a few strokes, drawn on its own (-1: the
    // whole drawing), from `from` to `to` in `style`.
    int stroke = -1;
    rt::Point from, to;
    rt::PenCommand style{rt::PenCommand::Kind::LineStyle};
  };

 private:
  // Builds the frame's draw list; false when large art is not ready and nothing can stand in.
  bool build(rt::Stage& stage, int width, int height, bool wait, bool* provisional);
  void collect(rt::Clip& clip, const rt::Matrix& parent, double alpha, double brightness);
  void prefetch_hidden(rt::Clip& clip, const rt::Matrix& parent, int levels);
  void add_lines(rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness);
  void add_symbol(rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness);
  void add_art(rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness, int frame);
  // The scale to make the clip's art (`art` in its units) at, for drawing it at `scale` this tick.
  double raster_scale(rt::Clip& clip, double scale, const rt::Rect& art);
  // A large picture, in output pixels: a sixteenth of the output (at least 256x256).
  long long large_area() const { return std::max<long long>(256 * 256, out_.area() / 16); }
  void add_sprite(rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness, const std::string& symbol,
                  int frame, double scale);
  void finish(Item& item, const rt::Rect& output_box);
  void place_deferred();
  void text_picture(Item& item);
  void paint(cairo_t* cr, const PixelRect& r, int tile);
  void paint_part(cairo_t* cr, const PixelRect& r, int tile, bool edge);
  void draw_item(cairo_t* cr, const Item& item);
  void draw_layer(cairo_t* cr, const Item& item);
  void draw_direct(cairo_t* cr, const Item& item);
  // Puts a picture of the item's on whole pixels at (x, y) without Cairo, where the clip allows;
  // false when it must be drawn through Cairo.
  bool put(cairo_t* cr, cairo_surface_t* picture, int x, int y, const Item& item, double brightness);
  // Draws upright text at its raster scale into `lc`, a picture of its box; or its picture at
  // its own scale from that one.
  void draw_raster(cairo_t* lc, const Item& item);
  void draw_from_raster(cairo_t* lc, const Item& item);
  // Draws the item at full alpha and brightness (when `plain`) or as it is, `base` taking output
  // pixels to the target's.
  void draw_content(cairo_t* cr, const Item& item, const rt::Matrix& base, bool plain);
  void draw_graphics(cairo_t* cr, const rt::Graphics& g, double alpha);
  void draw_slices(cairo_t* cr, const Item& item, const rt::Matrix& base, double alpha, double brightness);
  void paint_sprite(cairo_t* cr, cairo_surface_t* surface, const rt::Matrix& pm, bool exact, double alpha,
                    double brightness);

  ArtCache& art_;
  const uint64_t serial_;  // no two renderers of a run share one
  LayerCache layers_;
  TextPainter text_;
  rt::Rect view_;        // the stage on the output, in output pixels
  PixelRect inside_;     // the output pixels the stage covers completely
  PixelRect out_;        // the whole output
  PixelRect interior_;   // where no tile needs the stage's antialiased edge
  PixelRect plain_clip_;  // the part being painted, when it is the clip in force (whole pixels)
  std::vector<uint32_t> band_;  // a piece of a picture resampled straight into the frame
  uint64_t tick_ = 0;
  // The frame being built, and the masks round the clip being collected (output pixels).
  PixelRect mask_;
  bool masked_ = false;
  std::vector<Item> items_;
  bool wait_ = true, missing_ = false, provisional_ = false, settling_ = false;
  // Art not rasterised yet, asked for only once the whole frame is known (place_deferred()):
  // where it would go in the list, what it is, and the pixels of the stage it may cover.
  struct Deferred {
    size_t at;
    rt::Clip* clip;
    rt::Matrix m;
    double alpha, brightness;
    std::string symbol;
    int frame;
    double scale;
    PixelRect box, mask;
    bool masked;
  };
  std::vector<Deferred> deferred_;
  bool placing_ = false;
  // What a clip's art came to in the frame before, taken as it was while nothing it depends on
  // has changed: most of a board is still from tick to tick, and looking its art up again each
  // tick (by name, scale and turn, under the art cache's lock) was a quarter of building the list.
  struct ArtInputs {
    rt::Matrix m;
    double alpha, brightness, size_w, size_h;
    int frame, width, height, flags;  // flags: sized, masked, waiting
    PixelRect mask;
  };
  // raster_scale()'s question and answer on the way, when it was asked.
  struct ScaleNote {
    bool asked = false;
    double scale = 0;
    rt::Rect art;
    double answer = 0;
  };
  struct ArtMemo : rt::Clip::DrawnNote {
    uint64_t renderer = 0;  // the serial of the renderer that made it (each has its own art)
    uint64_t built = 0;  // the art cache's frame it was made or taken in; 0 when not to be taken
    std::string symbol;
    ArtInputs in;
    ScaleNote scale;
    bool has_item = false;
    Item item;
  };
  ArtInputs art_inputs(const rt::Clip& clip, const rt::Matrix& m, double alpha, double brightness, int frame) const;
  double noted_raster_scale(rt::Clip& clip, double scale, const rt::Rect& art);
  ScaleNote scale_note_;
  // The frame's list for the next ShownFrame, and which of the last one's it matched: kept from
  // frame to frame so that comparing them allocates nothing.
  std::vector<ShownFrame::Shown> now_;
  std::vector<ShownFrame::Slot> now_index_;
  std::vector<char> matched_;
};

// Draws the stage into a PNG file of width x height pixels; false (with `error` set) on failure.
bool write_png(Renderer& renderer, rt::Stage& stage, const std::string& path, int width, int height,
               std::string* error = nullptr);

}  // namespace orvik::render
