// LanguageChoice: the settings' choice of language — a button that reads the language chosen (by
// its own name) or "as the desktop", and steps to the next one on offer at each click. The host
// says what is on offer and what is chosen (root variables `languages`, "ru=Русский|en=English",
// and `language`, "" for the desktop's); the choice goes to it as `setLanguage`. Once the host
// speaks the new language (its reply sets `language` again), `on_spoken` runs, so the screen can
// build itself anew in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/stage.h"
#include "ui/button.h"

namespace orvik::ui {

class LanguageChoice : public Button {
 public:
  LanguageChoice(rt::Stage& stage, double width, double height);

  std::function<void()> on_spoken;

  // The choices in their order: "" (the desktop's) first, then each language on offer, as
  // (code, name).
  static std::vector<std::pair<std::string, std::string>> choices(const rt::Stage& stage);
  // What the button reads for a choice.
  static std::string caption_of(const rt::Stage& stage, const std::string& code);

 private:
  void step();
  void watch();

  rt::Stage& stage_;
  std::string shown_;
  std::optional<std::string> asked_;  // sent to the host, not yet spoken
};

}  // namespace orvik::ui
