// Language: which language the game speaks. The texts in the code are Russian; every other
// language is a compiled catalogue "<folder>/<code>/LC_MESSAGES/orvik.mo" in one of the locale
// folders. The desktop's wish comes from LANGUAGE, LC_ALL, LC_MESSAGES and LANG (in that order, as
// gettext reads them); the player's choice in the options, when there is one, overrides it.
//
// We read the catalogues ourselves rather than through the C library's gettext: glibc translates
// only when LC_MESSAGES names a locale installed on the machine and ignores LANGUAGE under the "C"
// locale, and many machines have no en_US.UTF-8. So LANGUAGE=en works everywhere, and the game
// never calls setlocale: numbers print the same in every language.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/translate.h"

namespace orvik::host {

// The language the texts in the code are written in.
inline constexpr const char* kSourceLanguage = "ru";
// The catalogue's file name under <folder>/<code>/LC_MESSAGES/.
inline constexpr const char* kCatalogueName = "orvik.mo";
// Root variables: the languages on offer ("ru=Русский|en=English", each by its own name) and the
// player's choice ("" follows the desktop).
inline constexpr const char* kLanguagesVar = "languages";
inline constexpr const char* kLanguageVar = "language";

using GetEnv = std::function<const char*(const char*)>;

// The desktop's languages, most wanted first: LANGUAGE's list when it is set, else the first of
// LC_ALL, LC_MESSAGES and LANG that is set. "C" and "POSIX" ask for the texts as written, which
// here is the source language.
std::vector<std::string> desktop_languages(const GetEnv& getenv = ::getenv);

// Where catalogues are looked for: "locale/" beside the executable (the build), the installed
// prefix's share/locale, then the system's.
std::vector<std::string> default_locale_folders();

class Languages {
 public:
  explicit Languages(std::vector<std::string> folders);

  // Every language on offer: the source language first, then each found catalogue by its code.
  struct Entry {
    std::string code, name, file;
  };
  const std::vector<Entry>& available() const { return available_; }
  bool offers(const std::string& code) const;
  // The value of the `languages` variable.
  std::string variable() const;

  // The language to speak: `choice` when it is on offer, else the first of the desktop's wishes
  // found (each tried as ll_CC@mod, ll_CC, ll@mod, ll), else the source language.
  std::string resolve(const std::string& choice, const std::vector<std::string>& desktop) const;
  // The catalogue of a language; null for the source language or one that does not load (which
  // stderr explains).
  std::shared_ptr<const rt::Catalogue> load(const std::string& code) const;

 private:
  std::vector<Entry> available_;
};

// Installs the catalogue of the desktop's language (no player's choice), for messages shown
// before the store is open.
void speak_desktop_language(const std::vector<std::string>& folders = default_locale_folders());

}  // namespace orvik::host
