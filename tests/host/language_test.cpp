// The host's language: the desktop's wishes read as gettext reads them (and LANGUAGE under the C
// locale too), the catalogues on offer found in the locale folders (a broken one left out), the
// choice between them, and the setLanguage command — stored as "Language" beside the volumes,
// spoken at once, anything not on offer refused — with the start-up reading it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "host/language.h"
#include "host/notices.h"
#include "runtime/translate.h"

namespace fs = std::filesystem;
using namespace orvik;
using namespace orvik::host;

namespace {

const fs::path kBuildLocale = fs::path(ORVIK_RUN_DIR) / "locale";

struct NoWindow : Display {
  void show_windowed() override {}
  void show_fullscreen() override {}
  void minimise() override {}
  void restore() override {}
};

// A locale folder of its own: the build's English catalogue, a copy of it as "de", and a broken
// file as "xx".
class LanguageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("orvik-language-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    for (const char* code : {"en", "de", "xx", "ru"}) fs::create_directories(folder_ / code / "LC_MESSAGES");
    const fs::path english = kBuildLocale / "en" / "LC_MESSAGES" / "orvik.mo";
    fs::copy_file(english, folder_ / "en" / "LC_MESSAGES" / "orvik.mo");
    fs::copy_file(english, folder_ / "de" / "LC_MESSAGES" / "orvik.mo");
    std::ofstream(folder_ / "xx" / "LC_MESSAGES" / "orvik.mo") << "not a catalogue at all, not at all";
    // A catalogue under the texts' own language is never read: the texts are the source.
    std::ofstream(folder_ / "ru" / "LC_MESSAGES" / "orvik.mo") << "whatever";
  }
  void TearDown() override {
    rt::set_catalogue(nullptr);
    fs::remove_all(folder_);
  }
  std::vector<std::string> folders() const { return {folder_.string() + "/"}; }

  fs::path folder_;
};

}  // namespace

TEST(DesktopLanguages, ReadAsGettextReadsThem) {
  const struct {
    std::map<std::string, std::string> env;
    std::vector<std::string> wanted;
  } cases[] = {
      {{}, {}},
      {{{"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8"}},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, {"de_DE"}},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR"}}, {"fr_FR"}},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr::en"}}, {"de", "fr", "en"}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, {"en"}},  // LANGUAGE even under the C locale
      {{{"LANG", "C"}}, {"ru"}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "en_US"}}, {"ru"}},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_GB"}}, {"en_GB"}},  // empty counts as unset
      {{{"LANGUAGE", ":"}, {"LANG", "en_GB"}}, {"en_GB"}},
  };
  for (const auto& c : cases) {
    const auto env = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(desktop_languages(env), c.wanted) << ::testing::PrintToString(c.env);
  }
}

TEST_F(LanguageFolder, OffersTheSourceAndEveryCatalogueThatReads) {
  const Languages languages(folders());
  std::vector<std::string> codes;
  for (const auto& e : languages.available()) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"ru", "de", "en"}));
  // Each by its own name, as its catalogue gives it (the copy under "de" says English).
  EXPECT_EQ(languages.variable(), "ru=Русский|de=English|en=English");
  EXPECT_EQ(languages.load("ru"), nullptr);
  EXPECT_EQ(languages.load("xx"), nullptr);
  auto english = languages.load("en");
  ASSERT_NE(english, nullptr);
  ASSERT_NE(english->find("Играть"), nullptr);
  EXPECT_EQ(*english->find("Играть"), "Play");
  // No folder at all: the source alone.
  EXPECT_EQ(Languages({"/nonexistent/"}).variable(), "ru=Русский");
}

TEST_F(LanguageFolder, TheChoiceFirstThenTheDesktopsWishesThenTheSource) {
  const Languages languages(folders());
  const struct {
    const char* choice;
    std::vector<std::string> desktop;
    const char* spoken;
  } cases[] = {
      {"", {}, "ru"},
      {"", {"en_US.UTF-8"}, "en"},
      {"", {"en_GB.UTF-8@euro"}, "en"},
      {"", {"de_AT"}, "de"},
      {"", {"fr", "en"}, "en"},
      {"", {"ru", "en"}, "ru"},  // the source language is on offer like any other
      {"", {"xx"}, "ru"},        // its catalogue does not read
      {"", {"fr"}, "ru"},
      {"en", {"ru_RU.UTF-8"}, "en"},
      {"ru", {"en"}, "ru"},
      {"fr", {"de"}, "de"},  // a choice no longer on offer: the desktop's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(languages.resolve(c.choice, c.desktop), c.spoken)
        << "choice '" << c.choice << "', desktop " << ::testing::PrintToString(c.desktop);
  }
}

// setLanguage through the real bridge: a language on offer (or "" for the desktop's) is stored as
// "Language", spoken at once and answered with `language`; anything else changes nothing. The
// volumes stay as they were, and the next start speaks the stored choice.
TEST_F(LanguageFolder, SetLanguageStoresAndSpeaksTheChoice) {
  const std::string store = (folder_ / "store.sqlite").string();
  NoWindow window;
  std::map<std::string, std::string> vars;
  auto options = [&] {
    GameHost::Options o;
    o.store_path = store;
    o.audio_folders = {};
    o.locale_folders = folders();
    o.desktop_languages = {"de_DE.UTF-8"};
    o.on_variable = [&vars](const std::string& n, const std::string& v) { vars[n] = v; };
    return o;
  };
  {
    GameHost host(options(), window, {});
    EXPECT_EQ(host.language(), "de");
    EXPECT_EQ(vars["language"], "");
    EXPECT_EQ(vars["languages"], "ru=Русский|de=English|en=English");
    EXPECT_EQ(rt::tr("Играть"), "Play");
    host.bridge().command("setSoundVolume", "40");

    const struct {
      const char* arg;
      bool taken;
      const char* spoken;
    } steps[] = {{"ru", true, "ru"}, {"fr", false, "ru"}, {"xx", false, "ru"}, {"en", true, "en"},
                 {"undefined", false, "en"}, {"", true, "de"}, {"ru", true, "ru"}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.arg);
      vars.erase("language");
      host.bridge().command("setLanguage", s.arg);
      EXPECT_EQ(vars.count("language"), s.taken ? 1u : 0u);
      if (s.taken) {
        EXPECT_EQ(vars["language"], s.arg);
      }
      EXPECT_EQ(host.language(), s.spoken);
      EXPECT_EQ(rt::tr("Играть"), std::string(s.spoken) == "ru" ? "Играть" : "Play");
    }
    std::string stored;
    EXPECT_TRUE(host.store().read_value("", "Language", &stored));
    EXPECT_EQ(stored, "ru");
    EXPECT_TRUE(host.store().read_value("", "Sound Volume", &stored));
    EXPECT_EQ(stored, "40");
    EXPECT_TRUE(host.store().read_value("", "Music Volume", &stored));
    EXPECT_EQ(stored, "100");
    host.bridge().command("setLanguage", "en");
  }
  EXPECT_EQ(rt::catalogue(), nullptr) << "the host puts back the catalogue it found";
  vars.clear();
  GameHost again(options(), window, {});
  EXPECT_EQ(again.language(), "en");
  EXPECT_EQ(vars["language"], "en");
  EXPECT_EQ(rt::tr("Играть"), "Play");
}

// The notices follow the language: said again when it changes.
TEST_F(LanguageFolder, NoticesAreSaidAgainInTheNewLanguage) {
  NoWindow window;
  std::map<std::string, std::string> vars;
  GameHost::Options o;
  o.store_path = ":memory:";
  o.audio_folders = {(folder_ / "no-sounds").string() + "/"};
  o.locale_folders = folders();
  o.desktop_languages = {};
  o.on_variable = [&vars](const std::string& n, const std::string& v) { vars[n] = v; };
  o.store_notice = [] { return host::folder_notice({"", "", 0}); };
  GameHost host(std::move(o), window, {});
  EXPECT_EQ(vars[kStoreNotice], "Прогресс не сохранится: не задана домашняя папка (HOME)");
  EXPECT_EQ(vars[kSoundNotice].rfind("Игра идёт без звука", 0), 0u) << vars[kSoundNotice];
  host.bridge().command("setLanguage", "en");
  EXPECT_EQ(vars[kStoreNotice], "Progress won't be saved: no home folder is set (HOME)");
  EXPECT_EQ(vars[kSoundNotice].rfind("Playing without sound", 0), 0u) << vars[kSoundNotice];
}
