// LanguageChoice: the choices, the click and the wait for the host.
#include "ui/language_choice.h"

#include "runtime/translate.h"

namespace orvik::ui {
namespace {

// Shows one language choice and moves to the next at each click, wrapping round at the end. step()
// sends the choice to the host, and watch() looks each frame for the answer in the stage variable.
// An unset variable and an empty text both read as "" here, so watch() must tell them apart
// itself.
std::string chosen(const rt::Stage& stage) {
  const rt::Value v = stage.var("language");
  return v.is_text() ? v.text() : "";
}

}  // namespace

LanguageChoice::LanguageChoice(rt::Stage& stage, double width, double height)
    : Button(width, height, ""), stage_(stage), shown_(chosen(stage)) {
  set_caption(caption_of(stage, shown_));
  on_release = [this] { step(); };
  on_enter_frame = [this] { watch(); };
}

std::vector<std::pair<std::string, std::string>> LanguageChoice::choices(const rt::Stage& stage) {
  std::vector<std::pair<std::string, std::string>> out{{"", ""}};
  const rt::Value list = stage.var("languages");
  const std::string text = list.is_text() ? list.text() : "";
  size_t pos = 0;
  // An item without "=" or with nothing before it is skipped, so "ru=Русский|x|=y" adds only the
  // Russian entry.
  while (pos <= text.size()) {
    size_t end = text.find('|', pos);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(pos, end - pos);
    if (const size_t eq = item.find('='); eq != std::string::npos && eq > 0) {
      out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    pos = end + 1;
  }
  return out;
}

std::string LanguageChoice::caption_of(const rt::Stage& stage, const std::string& code) {
  if (code.empty()) return rt::tr("Как в системе");
  for (const auto& [c, name] : choices(stage)) {
    if (c == code) return name;
  }
  // A code that is not on offer is shown as it stands.
  return code;
}

void LanguageChoice::step() {
  const auto all = choices(stage_);
  // A code missing from the list counts as entry 0, so the next click goes to the first language
  // on offer.
  size_t at = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].first == shown_) at = i;
  }
  shown_ = all[(at + 1) % all.size()].first;
  set_caption(caption_of(stage_, shown_));
  // The host's reply sets the variable again; until then it is unset, so an old value cannot
  // pass for the reply.
  asked_ = shown_;
  stage_.set_var("language", rt::Value());
  stage_.fscommand("setLanguage", shown_);
}

void LanguageChoice::watch() {
  // The is_text() test matters when "" was asked for, since the variable just unset would
  // otherwise pass for the answer.
  if (!asked_ || chosen(stage_) != *asked_ || !stage_.var("language").is_text()) return;
  asked_.reset();
  if (on_spoken) on_spoken();
}

}  // namespace orvik::ui
