// Notices: a path as one short line shows it, and the texts for the ways the saves can stand.
#include "host/notices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

using namespace orvik::host;

namespace {

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "…" takes
// three bytes but counts as 1, so the limit of 40 is tested in characters, not bytes.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(Notices, PathsAreShortenedToFitOneLine) {
  const char* home = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards home only tells
  // whether the variable was set.
  const std::string old_home = home ? home : "";
  ::setenv("HOME", "/home/ira", 1);
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/ira/.local/share/StoneQuill/Orvik", "~/.local/share/StoneQuill/Orvik"},
      {"/home/iraida/data", "/home/iraida/data"},  // only the home folder itself becomes "~"
      {"/mnt/a-very-long-disk-name/with/many/folders/StoneQuill/Orvik", "…/with/many/folders/StoneQuill/Orvik"},
      {"/data/Сохранения-игрока-с-очень-длинным-именем-папки-без-конца", "…охранения-игрока-с-очень-длинным-именем-папки-без-конца"},
  };
  for (const Case& c : cases) {
    const std::string shown = short_path(c.path);
    EXPECT_LE(characters(shown), 40u) << c.path;
    // The last row's expected text is itself over 40 characters, so it can't be matched exactly
    // and only its form is checked.
    if (characters(c.shown) <= 40) {
      EXPECT_EQ(shown, c.shown);
    } else {
      // A single name longer than the line keeps its end.
      EXPECT_EQ(shown.rfind("…", 0), 0u);
      // Takes as many bytes from the end of the path as follow the ellipsis in shown; equality
      // means the text kept is an unbroken tail of the path.
      EXPECT_EQ(std::string(c.path).substr(std::string(c.path).size() - (shown.size() - std::string("…").size())),
                shown.substr(std::string("…").size()));
    }
  }
  // HOME belongs to the whole process, and unset differs from empty, hence two ways back. The loop
  // uses EXPECT, so a failed row still reaches this.
  if (home) {
    ::setenv("HOME", old_home.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST(Notices, SavesThatAreFineSayNothing) {
  StoreStatus status;
  EXPECT_EQ(store_notice(status), "");
  status.state = StoreStatus::State::kMemory;  // memory asked for (tests, the demo)
  EXPECT_EQ(store_notice(status), "");
  EXPECT_EQ(sound_notice(true, ""), "");

  // status still says kMemory, yet a problem alone brings up the notice, which names the store
  // file's folder, not the file.
  status.path = "/srv/games/store.sqlite";
  status.problem = StoreProblem::kDiskFull;
  EXPECT_EQ(store_notice(status), "Прогресс не сохранится: диск заполнен (/srv/games)");
  EXPECT_EQ(folder_notice({"", "/srv/x/StoneQuill/Orvik", ENOTDIR}), "Прогресс не сохранится: /srv/x/StoneQuill/Orvik — не папка");
  EXPECT_EQ(store_failure_notice(true, StoreProblem::kBusy), "Не удалось сохранить: файл занят другой программой");
}

}  // namespace
