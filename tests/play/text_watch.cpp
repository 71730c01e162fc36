// TextWatch: the walk over the tree, the Cyrillic test and the fit, measured once per look.
#include "text_watch.h"

#include "render/text_fit.h"

namespace orvik::play {
namespace {

void walk(rt::Clip& c, double alpha, std::vector<rt::TextField*>& out) {
  if (!c.visible || c.removed()) return;
  alpha *= c.alpha / 100.0;
  if (alpha <= 0.01) return;
  if (auto* f = dynamic_cast<rt::TextField*>(&c); f && !f->text().empty()) out.push_back(f);
  for (rt::Clip* child : c.children()) walk(*child, alpha, out);
}

}  // namespace

std::vector<rt::TextField*> shown_fields(rt::Stage& stage, rt::Clip* within) {
  std::vector<rt::TextField*> out;
  if (!within) {
    walk(stage.root(), 1.0, out);
    return out;
  }
  double alpha = 1;
  for (const rt::Clip* c = within->parent(); c; c = c->parent()) {
    if (!c->visible) return out;
    alpha *= c->alpha / 100.0;
  }
  walk(*within, alpha, out);
  return out;
}

std::vector<ShownText> shown_texts(rt::Stage& stage) {
  std::vector<ShownText> out;
  for (rt::TextField* f : shown_fields(stage)) out.push_back({f->path(), f->text()});
  return out;
}

bool has_cyrillic(const std::string& text) {
  // In UTF-8 the Cyrillic letters (U+0400 to U+04FF) lead with the bytes 0xD0 to 0xD3.
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xD0 && b <= 0xD3) return true;
  }
  return false;
}

bool TextWatch::fits(const rt::TextField& f) {
  const auto key = std::make_tuple(f.text(), f.style.size, f.style.bold, f.style.font, f.box_width, f.box_height,
                                   f.style.multiline);
  if (auto it = fit_cache_.find(key); it != fit_cache_.end()) return it->second;
  return fit_cache_[key] = render::text_fits(f);
}

std::vector<std::string> TextWatch::look(rt::Stage& stage, rt::Clip* within) {
  std::vector<std::string> faults;
  auto tell = [&](const std::string& fault) {
    if (seen_.emplace(fault, true).second) faults.push_back(fault);
  };
  for (rt::TextField* f : shown_fields(stage, within)) {
    const std::string text = f->text();
    texts_[text] = true;
    // A field that ends a long text with "…" (a player's name) is made to cut it.
    if (!f->style.ellipsize && !fits(*f)) tell(f->path() + ": \"" + text + "\" is cut by its box");
    if (foreign_) {
      std::string rest = text;
      for (const std::string& name : names_) {
        for (size_t at; !name.empty() && (at = rest.find(name)) != std::string::npos;) rest.erase(at, name.size());
      }
      if (has_cyrillic(rest)) tell(f->path() + ": \"" + text + "\" is not translated");
    }
  }
  return faults;
}

}  // namespace orvik::play
