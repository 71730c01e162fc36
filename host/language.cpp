// Language: the desktop's wishes, the catalogues on offer, the choice between them.
#include "host/language.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

namespace orvik::host {
namespace {

namespace fs = std::filesystem;

// Each catalogue names its own language: its "translation" of the source language's name is its
// own name ("English" in the English catalogue), so the choice lists every language as its
// speakers write it. The code shows this text nowhere else.
// TRANSLATORS: not a translation of "Russian": the name of YOUR language, as its speakers write
// it ("English", "Deutsch"). The options' language choice lists it.
const char* const kSourceName = rt::tr_noop("Русский");

bool asks_for_source(const std::string& locale) {
  return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// "en_GB.UTF-8@euro" -> "en_GB@euro", "en_GB", "en@euro", "en".
std::vector<std::string> candidates(const std::string& locale) {
  std::string name = locale, modifier;
  if (const size_t at = name.find('@'); at != std::string::npos) {
    modifier = name.substr(at);
    name.resize(at);
  }
  if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  const std::string language = name.substr(0, name.find('_'));
  std::vector<std::string> out;
  auto add = [&out](const std::string& c) {
    if (!c.empty() && c[0] != '@' && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  if (!modifier.empty()) add(name + modifier);
  add(name);
  if (!modifier.empty()) add(language + modifier);
  add(language);
  return out;
}

// A language code as it may appear as a folder and in the `languages` variable.
bool plain_code(const std::string& code) {
  if (code.empty() || code.size() > 32) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '-';
  });
}

std::optional<rt::Catalogue> read_catalogue(const std::string& file) {
  std::string why;
  if (auto c = rt::Catalogue::read(file, &why)) return c;
  std::cerr << "orvik: language: " << file << ": " << why << "; left out\n";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> desktop_languages(const GetEnv& getenv) {
  auto value = [&getenv](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::vector<std::string> out;
  // Unlike gettext we honour LANGUAGE under the "C" locale too: that is how a player or a test
  // asks for a language on a machine that has no locale of it.
  const std::string list = value("LANGUAGE");
  if (!list.empty()) {
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ':')) {
      if (!item.empty()) out.push_back(asks_for_source(item) ? kSourceLanguage : item);
    }
    if (!out.empty()) return out;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string locale = value(name);
    if (locale.empty()) continue;
    out.push_back(asks_for_source(locale) ? kSourceLanguage : locale);
    break;
  }
  return out;
}

std::vector<std::string> default_locale_folders() {
  std::vector<std::string> folders;
  if (char* base = SDL_GetBasePath()) {
    folders.push_back(std::string(base) + "locale/");
    // An installed game: <prefix>/bin/orvik (or games/orvik) with <prefix>/share/locale.
    folders.push_back(std::string(base) + ORVIK_LOCALE_REL);
    SDL_free(base);
  }
  for (const char* system : {ORVIK_LOCALE_DIR, "/usr/share/locale/", "/usr/local/share/locale/"}) {
    if (std::find(folders.begin(), folders.end(), system) == folders.end()) folders.emplace_back(system);
  }
  return folders;
}

Languages::Languages(std::vector<std::string> folders) {
  available_.push_back({kSourceLanguage, kSourceName, ""});
  std::vector<Entry> found;
  for (const std::string& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string code = it->path().filename().string();
      if (!plain_code(code) || code == kSourceLanguage) continue;
      if (std::any_of(found.begin(), found.end(), [&](const Entry& e) { return e.code == code; })) continue;
      const fs::path file = it->path() / "LC_MESSAGES" / kCatalogueName;
      std::error_code file_ec;
      if (!fs::is_regular_file(file, file_ec)) continue;
      const auto catalogue = read_catalogue(file.string());
      if (!catalogue) continue;
      const std::string* name = catalogue->find(kSourceName);
      found.push_back({code, name ? *name : code, file.string()});
    }
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
  available_.insert(available_.end(), found.begin(), found.end());
}

bool Languages::offers(const std::string& code) const {
  return std::any_of(available_.begin(), available_.end(), [&](const Entry& e) { return e.code == code; });
}

std::string Languages::variable() const {
  std::string out;
  for (const Entry& e : available_) {
    if (!out.empty()) out += '|';
    // The separators cannot be in a name the list shows.
    std::string name = e.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '|' || c == '='; }, ' ');
    out += e.code + "=" + name;
  }
  return out;
}

std::string Languages::resolve(const std::string& choice, const std::vector<std::string>& desktop) const {
  if (!choice.empty() && offers(choice)) return choice;
  for (const std::string& wish : desktop) {
    for (const std::string& c : candidates(wish)) {
      if (offers(c)) return c;
    }
  }
  return kSourceLanguage;
}

std::shared_ptr<const rt::Catalogue> Languages::load(const std::string& code) const {
  for (const Entry& e : available_) {
    if (e.code != code || e.file.empty()) continue;
    if (auto c = read_catalogue(e.file)) return std::make_shared<const rt::Catalogue>(std::move(*c));
  }
  return nullptr;
}

void speak_desktop_language(const std::vector<std::string>& folders) {
  const Languages languages(folders);
  rt::set_catalogue(languages.load(languages.resolve("", desktop_languages())));
}

}  // namespace orvik::host
