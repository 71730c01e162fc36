// TextWatch: what a player can read on the stage at a moment — every text field shown — checked
// for what a translation can break: a text its box cuts, and, in a language other than the texts'
// own, Russian words left untranslated (a player's own name aside).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::play {

struct ShownText {
  std::string path, text;
};

// Every text field with text that is shown (it and everything above it visible, not transparent),
// in `within` when given.
std::vector<rt::TextField*> shown_fields(rt::Stage& stage, rt::Clip* within = nullptr);
std::vector<ShownText> shown_texts(rt::Stage& stage);
// Whether a text holds Cyrillic letters.
bool has_cyrillic(const std::string& text);

class TextWatch {
 public:
  // `foreign`: the game speaks another language than Russian. `names`: the players' names, which
  // may be Russian in any language.
  TextWatch(bool foreign, std::vector<std::string> names) : foreign_(foreign), names_(std::move(names)) {}

  // The faults on the stage now, one line each ("root.menu...: "text" is cut by its box").
  // Each fault is told once per run.
  // Only the texts inside `within`, when given.
  std::vector<std::string> look(rt::Stage& stage, rt::Clip* within = nullptr);
  int texts_seen() const { return static_cast<int>(texts_.size()); }

 private:
  bool fits(const rt::TextField& field);

  bool foreign_;
  std::vector<std::string> names_;
  std::map<std::string, bool> seen_;  // each fault once
  std::map<std::string, bool> texts_;
  std::map<std::tuple<std::string, double, bool, std::string, double, double, bool>, bool> fit_cache_;
};

}  // namespace orvik::play
