// TextField editing and binding.
#include "runtime/text_field.h"

#include "runtime/stage.h"

namespace orvik::rt {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so masking the top two bits
// finds them: 0x96 gives 0x80, while 0xD0 gives 0xC0 and starts a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back one byte, then on over continuation bytes to the character's first byte, so Left and
// BackSpace move by whole characters. At 0 it stays put.
size_t prev_boundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && is_continuation(s[i])) --i;
  return i;
}

size_t next_boundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && is_continuation(s[i])) ++i;
  return i;
}

// Typed text may hold control characters or broken UTF-8; a one-line field keeps neither.
std::string clean(const std::string& in, bool multiline) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    // The first byte's high bits give the length: 0xD0 >> 5 is 6, so two bytes. A stray
    // continuation byte gets 0 and is dropped.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    for (size_t k = 1; ok && k < len; ++k) ok = is_continuation(in[i + k]);
    if (!ok) {
      // Skipping one byte rather than `len` lets a good character right after a broken one still
      // be read.
      ++i;
      continue;
    }
    if (len == 1 && (c < 0x20 || c == 0x7F) && !(multiline && c == '\n')) {
      ++i;
      continue;
    }
    out.append(in, i, len);
    i += len;
  }
  return out;
}

}  // namespace

TextField::TextField(double width, double height, TextStyle st) : box_width(width), box_height(height), style(std::move(st)) {}

std::string TextField::text() const { return get_ ? get_() : own_; }

void TextField::set_text(std::string t) {
  store(std::move(t));
  // Measured on text(), not on `t`, because a bound getter may return something other than what
  // was stored.
  caret_ = text().size();
}

void TextField::bind(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  get_ = std::move(get);
  set_ = std::move(set);
  caret_ = text().size();
}

// With a getter but no setter the new text is dropped, which makes such a field read-only.
void TextField::store(std::string t) {
  if (set_) {
    set_(t);
  } else if (!get_) {
    own_ = std::move(t);
  }
}

bool TextField::focused() const { return stage() && stage()->focus() == this; }

void TextField::insert_text(const std::string& typed) {
  if (!editable) return;
  std::string add = clean(typed, style.multiline);
  std::erase_if(add, [this](char c) { return refused.find(c) != std::string::npos; });
  if (add.empty()) return;
  std::string t = text();
  // A bound variable can shrink between edits, so the caret is pulled back into the text before it
  // is used as an index.
  caret_ = std::min(caret_, t.size());
  t.insert(caret_, add);
  store(t);
  caret_ += add.size();
}

void TextField::key(const KeyEvent& k) {
  if (!editable) return;
  std::string t = text();
  caret_ = std::min(caret_, t.size());
  switch (k.key) {
    case Key::BackSpace:
      if (caret_ > 0) {
        const size_t from = prev_boundary(t, caret_);
        t.erase(from, caret_ - from);
        caret_ = from;
        store(t);
      }
      break;
    case Key::Delete:
      if (caret_ < t.size()) {
        t.erase(caret_, next_boundary(t, caret_) - caret_);
        store(t);
      }
      break;
    case Key::Left: caret_ = prev_boundary(t, caret_); break;
    case Key::Right: caret_ = next_boundary(t, caret_); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = t.size(); break;
    case Key::Return:
      // Goes through insert_text so that `refused` applies to the line break too; the local `t` is
      // not stored afterwards.
      if (style.multiline) insert_text("\n");
      break;
    default:  // characters arrive as text events, not as key presses
      break;
  }
}

Rect TextField::local_bounds() const { return Rect{0, 0, box_width, box_height}.united(Clip::local_bounds()); }

}  // namespace orvik::rt
