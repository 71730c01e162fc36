// ArtCache: the SVG symbols, parsed once, and their frames rasterised once per scale.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "runtime/geometry.h"
#include "tools/embed/embedded_file.h"

typedef struct _RsvgHandle RsvgHandle;

namespace orvik::render {

using rt::Rect;

// One frame of a symbol as pixels: `surface` covers `area` (in the symbol's units) at `scale`
// device pixels per unit.
struct Sprite {
  cairo_surface_t* surface = nullptr;
  Rect area;
  double scale = 1;
};

class ArtCache {
 public:
  // Symbols are found by file stem: "bugs/bug" serves the symbol "bug".
  explicit ArtCache(std::span<const EmbeddedFile> files);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  bool has(const std::string& symbol) const { return files_.count(symbol) != 0; }
  // The symbol's frame count (1 for a symbol drawn whole), 0 when unknown.
  int frames(const std::string& symbol);
  // Where a frame draws, in the symbol's units; empty when the frame draws nothing.
  Rect bounds(const std::string& symbol, int frame);
  // The symbol's whole box (its viewBox).
  Rect box(const std::string& symbol);
  // Nine-slice insets (left, top, right, bottom) of a stretchable symbol.
  std::optional<Rect> slice(const std::string& symbol);
  // The frame rasterised at about `scale` pixels per unit; nullptr when it draws nothing.
  const Sprite* sprite(const std::string& symbol, int frame, double scale);

  size_t cached_bytes() const { return bytes_; }
  // Why a symbol failed to load, for the log ("" when it loaded).
  std::string error(const std::string& symbol);

 private:
  struct Symbol {
    RsvgHandle* handle = nullptr;
    Rect box;
    int frames = 1;
    bool framed = false;  // has frameN groups
    std::optional<Rect> slice;
    std::map<int, Rect> bounds;
    std::string error;
  };
  Symbol* load(const std::string& symbol);
  void drop_sprites();

  std::map<std::string, std::string_view> files_;
  std::map<std::string, std::unique_ptr<Symbol>> symbols_;
  std::map<std::tuple<std::string, int, int>, Sprite> sprites_;
  size_t bytes_ = 0;
};

}  // namespace orvik::render
