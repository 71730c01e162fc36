// TextField: a box of text bound to a variable of the movie; editable fields take typed text
// while they hold the keyboard focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/clip.h"

namespace orvik::rt {

enum class Align { Left, Center, Right };

struct TextStyle {
  double size = 15;            // pixels
  bool bold = false;
  uint32_t color = 0x000000;   // 0xRRGGBB
  Align align = Align::Left;
  bool multiline = false;      // wrap at the box width and keep line breaks
  std::string font = "DejaVu Sans";
  // A soft outline drawn behind the glyphs (0 = none), for text over busy pictures.
  double outline = 0;
  uint32_t outline_color = 0x000000;
  // A one-line, read-only field whose text is too long for its box shows it cut at a whole letter
  // and ended with "…" (the text itself stays whole). Without it the box's edge clips the text.
  bool ellipsize = false;
};

class TextField : public Clip {
 public:
  TextField(double width, double height, TextStyle style = {});

  double box_width = 0, box_height = 0;
  TextStyle style;
  bool editable = false;
  bool selectable = false;
  // Characters typing never enters (single bytes, e.g. separators the host's replies use).
  std::string refused;

  // What the field shows: the bound variable when there is one, else its own text.
  std::string text() const;
  void set_text(std::string t);
  // Shows what `get` returns; an editable field writes typed text back through `set`.
  void bind(std::function<std::string()> get, std::function<void(const std::string&)> set = {});

  bool focused() const;
  // Caret position in bytes (always on a character boundary).
  size_t caret() const { return caret_; }

  // Editing, used by the stage while the field has the focus.
  void insert_text(const std::string& utf8);
  void key(const KeyEvent& k);

  Rect local_bounds() const override;
  TextField* as_text_field() override { return this; }
  const TextField* as_text_field() const override { return this; }

 private:
  void store(std::string t);

  std::string own_;
  std::function<std::string()> get_;
  std::function<void(const std::string&)> set_;
  size_t caret_ = 0;
};

}  // namespace orvik::rt
