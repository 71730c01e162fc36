// The game in the player's language, on the real movie, bridge and store: the desktop's language
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) on the main screen, a lesson and the pause menu, the
// texts as written when none is asked for; the choice in the options, kept by the store; and
// whole games and every other screen played in English with nothing left in Russian and no text
// cut by its box — nor in Russian.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <string>
#include <vector>

#include "board_bot.h"
#include "game/game_clip.h"
#include "game/game_menu.h"
#include "host/notices.h"
#include "lessons/lesson.h"
#include "player.h"
#include "text_watch.h"
#include "ui/button.h"

using namespace orvik;
using namespace orvik::play;

namespace {

// Sets the four variables for the life of a test and puts them back after it.
class DesktopLocale {
 public:
  DesktopLocale(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    const char* values[] = {language, lc_all, lc_messages, lang};
    for (int i = 0; i < 4; ++i) {
      const char* old = ::getenv(kNames[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
      if (values[i]) {
        ::setenv(kNames[i], values[i], 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  ~DesktopLocale() {
    for (int i = 0; i < 4; ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[4];
};

std::string caption(Player& p, const std::string& path) {
  auto* b = dynamic_cast<ui::Button*>(p.find(path));
  return b ? b->caption().text() : "(no button " + path + ")";
}

std::string text_at(Player& p, const std::string& path) {
  auto* f = dynamic_cast<rt::TextField*>(p.find(path));
  return f ? f->text() : "(no text " + path + ")";
}

std::string name_of(uint64_t seed) { return "Жук-" + std::to_string(seed); }

// Fails the test with every fault the watch finds on the stage now.
void expect_clean(TextWatch& watch, Player& p, const std::string& where, rt::Clip* within = nullptr) {
  for (const std::string& fault : watch.look(p.stage(), within)) ADD_FAILURE() << where << ": " << fault;
}

// From the main screen into the first adventure's first lesson.
lessons::Lesson* open_first_lesson(Player& p) {
  EXPECT_TRUE(p.start_adventure(false));
  game::GameClip* g = p.board_game();
  if (!g) return nullptr;
  p.click_when_shown("game.map.play_btn", 300);
  if (!p.wait_for([&] { return g->tutor && Player::shown(g->tutor.get()); }, 200)) p.fail("no lesson opened");
  p.tick(10);
  return dynamic_cast<lessons::Lesson*>(g->tutor.get());
}

// The lesson skipped and the start panel's OK: the board is on.
void into_play(Player& p) {
  game::GameClip* g = p.board_game();
  p.click(*g->tutor->child_ptr("skip_btn"));
  p.click_when_shown("game.menu.ok_btn", 300);
  if (!p.wait_for([&] { return g->current_frame() == game::kFrameGun; }, 300)) p.fail("the board never armed");
}

}  // namespace

TEST(Language, TheDesktopsLanguageOrTheTextsAsWritten) {
  struct Case {
    const char *language, *lc_all, *lc_messages, *lang;
    bool english;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, false},        // nothing asked: as written
      {nullptr, nullptr, nullptr, "C.UTF-8", false},      // the C locale: as written
      {"en", nullptr, nullptr, "C.UTF-8", true},          // LANGUAGE even under the C locale
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", true},   // a locale finds its language's catalogue
      {nullptr, "en_US.UTF-8", nullptr, "ru_RU.UTF-8", true},  // LC_ALL before LANG
      {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", false}, // LC_MESSAGES before LANG
      {"de:en", nullptr, nullptr, "ru_RU.UTF-8", true},   // the first of LANGUAGE's list on offer
      {"ru:en", nullptr, nullptr, nullptr, false},        // the texts' own language is on offer too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "-") + " LC_ALL=" +
                 (c.lc_all ? c.lc_all : "-") + " LC_MESSAGES=" + (c.lc_messages ? c.lc_messages : "-") +
                 " LANG=" + (c.lang ? c.lang : "-"));
    const DesktopLocale locale(c.language, c.lc_all, c.lc_messages, c.lang);
    Player p(11);  // the desktop's languages as the environment says
    TextWatch watch(c.english, {name_of(11)});
    try {
      p.to_main_screen();
      EXPECT_EQ(caption(p, "menu.main_screen.game_btn"), c.english ? "Play" : "Играть");
      EXPECT_EQ(caption(p, "menu.main_screen.exit_btn"), c.english ? "Quit" : "Выход");
      EXPECT_EQ(text_at(p, "menu.welcome_text"),
                (c.english ? "Welcome, " : "Добро пожаловать, ") + name_of(11) + "!");
      expect_clean(watch, p, "main screen");

      lessons::Lesson* lesson = open_first_lesson(p);
      ASSERT_NE(lesson, nullptr);
      EXPECT_EQ(lesson->text->text(),
                c.english ? "Move the pointer to the right spot and click the left mouse button to line up three "
                            "bugs of the same colour."
                          : "Переместите курсор в подходящую позицию и нажмите левую кнопку мыши  для создания ряда "
                            "из трех жуков одного цвета.");
      EXPECT_EQ(caption(p, "game.tutor1.skip_btn"), c.english ? "SKIP" : "ПРОПУСТИТЬ");
      expect_clean(watch, p, "lesson");

      into_play(p);
      p.game().escape();
      ASSERT_TRUE(p.wait_for([&] { return Player::shown(p.find("game.menu.page.resume_game_btn")); }, 10));
      EXPECT_EQ(text_at(p, "game.menu.page.title"), c.english ? "PAUSED" : "ПАУЗА");
      EXPECT_EQ(caption(p, "game.menu.page.resume_game_btn"), c.english ? "RESUME" : "ПРОДОЛЖИТЬ");
      EXPECT_EQ(caption(p, "game.menu.page.save_btn"), c.english ? "SAVE AND QUIT" : "СОХРАНИТЬ И ВЫЙТИ");
      expect_clean(watch, p, "pause menu");
    } catch (const PlayFailure& f) {
      ADD_FAILURE() << f.what();
    }
  }
}

// The options' language: each press steps to the next language on offer, the host speaks it at
// once, the options screen and the menu read in it straight away, the store keeps the choice
// ("Language", beside the volumes, which stay as they were) and the next start speaks it, whatever
// the desktop says.
TEST(Language, TheOptionsChooseTheLanguageAndTheStoreKeepsIt) {
  const DesktopLocale locale(nullptr, nullptr, nullptr, nullptr);
  const std::string store = ::testing::TempDir() + "language_choice.sqlite";
  std::remove(store.c_str());
  try {
    Player p(12, store);
    TextWatch watch(true, {name_of(12)});
    p.to_main_screen();
    p.click_when_shown("menu.main_screen.options_btn");
    p.tick(2);
    EXPECT_EQ(caption(p, "menu.options.language_choice"), "Как в системе");
    const struct {
      const char *code, *shown, *title;
    } steps[] = {{"ru", "Русский", "Настройки"}, {"en", "English", "Settings"}, {"", "Как в системе", "Настройки"}};
    for (const auto& s : steps) {
      SCOPED_TRACE(s.code);
      p.sent.clear();
      p.click_when_shown("menu.options.language_choice");
      p.tick(1);
      EXPECT_EQ(Player::argument_of(p.sent, "setLanguage"), s.code);
      EXPECT_EQ(caption(p, "menu.options.language_choice"), s.shown);
      EXPECT_EQ(text_at(p, "menu.options.title"), s.title);  // the screen itself, at once
      std::string stored = "(none)";
      EXPECT_TRUE(p.game().host().store().read_value("", "Language", &stored));
      EXPECT_EQ(stored, s.code);
      if (std::string(s.code) == "en") expect_clean(watch, p, "options in English");
    }
    // Back to English, and the menu follows.
    p.click_when_shown("menu.options.language_choice");
    p.click_when_shown("menu.options.language_choice");
    p.tick(1);
    p.click_when_shown("menu.options.ok_btn");
    p.tick(2);
    EXPECT_EQ(caption(p, "menu.main_screen.game_btn"), "Play");
    EXPECT_EQ(caption(p, "menu.change_player_btn"), "NOT YOU? CLICK HERE");
    EXPECT_EQ(text_at(p, "menu.picture.title"), "ORVIK");
    std::string volume;
    EXPECT_TRUE(p.game().host().store().read_value("", "Sound Volume", &volume));
    EXPECT_EQ(volume, "100");
  } catch (const PlayFailure& f) {
    FAIL() << f.what();
  }
  {
    const DesktopLocale russian_desktop(nullptr, nullptr, nullptr, "ru_RU.UTF-8");
    Player again(13, store);
    again.to_main_screen();
    EXPECT_EQ(again.game().host().language(), "en");
    EXPECT_EQ(caption(again, "menu.main_screen.game_btn"), "Play");
  }
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((store + suffix).c_str());
}

// The pause menu's options page offers the language too; the page and the board's own labels read
// in the new one at once (what was said in passing, like the level's banner, keeps its language).
TEST(Language, ThePauseMenusOptionsChooseTheLanguage) {
  try {
    Player p(14, {}, std::vector<std::string>{});
    ASSERT_TRUE(p.start_adventure(false));
    p.stage().set_var("skiptutorial", true);
    p.click_when_shown("game.map.play_btn", 300);
    p.click_when_shown("game.menu.ok_btn", 300);
    game::GameClip* g = p.board_game();
    ASSERT_TRUE(p.wait_for([&] { return g->current_frame() == game::kFrameGun; }, 300));
    p.game().escape();
    p.click_when_shown("game.menu.page.options_btn", 10);
    EXPECT_EQ(text_at(p, "game.menu.page.title"), "НАСТРОЙКИ");
    p.click_when_shown("game.menu.page.language_choice");  // "" -> ru
    p.click_when_shown("game.menu.page.language_choice");  // ru -> en
    p.tick(1);
    EXPECT_EQ(text_at(p, "game.menu.page.title"), "SETTINGS");
    EXPECT_EQ(caption(p, "game.menu.page.language_choice"), "English");
    TextWatch watch(true, {name_of(14)});
    expect_clean(watch, p, "pause menu's options", p.find("game.menu.page"));
    expect_clean(watch, p, "the board's labels", p.find("game.hud_labels"));
    EXPECT_EQ(text_at(p, "game.hud_labels.score_label"), "SCORE");
    EXPECT_EQ(caption(p, "game.menu_btn"), "Menu");
    EXPECT_EQ(caption(p, "game.hint_btn"), "Hint");
    p.click_when_shown("game.menu.page.ok_btn");
    EXPECT_EQ(caption(p, "game.menu.page.resume_game_btn"), "RESUME");
  } catch (const PlayFailure& f) {
    FAIL() << f.what();
  }
}

// Whole games played by the bot: in English no Russian word shows anywhere (a player's name
// aside), and in either language no text is cut by its box.
TEST(Language, GamesPlayedShowNoRussianInEnglishAndCutNoText) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    for (uint64_t seed : {1001u, 1002u}) {
      Player p(seed, {}, english ? std::vector<std::string>{"en"} : std::vector<std::string>{});
      BoardBot bot(p, seed);
      TextWatch watch(english, {name_of(seed)});
      auto bot_watch = p.on_tick;
      p.on_tick = [&] {
        bot_watch();
        if (p.ticks() % 3 == 0) expect_clean(watch, p, "tick " + std::to_string(p.ticks()));
      };
      try {
        if (seed == 1001) {
          bot.play_adventures(4, 2);
        } else {
          bot.play_endless(3);
        }
      } catch (const PlayFailure& f) {
        ADD_FAILURE() << f.what();
      }
      EXPECT_GT(watch.texts_seen(), 20);
    }
  }
}

// The screens the games above do not pass: the options, the records, the player list, the game
// start, every help page and the lessons they open, the pause menu's options, the logic mode's
// lesson and menu pages, and every notice the host can give about the saves and the sound.
TEST(Language, EveryOtherScreenReadsWhole) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    Player p(15, {}, english ? std::vector<std::string>{"en"} : std::vector<std::string>{});
    TextWatch watch(english, {name_of(15)});
    auto look = [&](const std::string& where) {
      p.tick(3);
      expect_clean(watch, p, where);
    };
    try {
      p.to_main_screen();
      // Every notice, one at a time, on the main screen.
      host::StoreStatus status;
      status.path = "/home/someone/with/a/long/path/to/StoneQuill/Orvik/store.sqlite";
      std::vector<std::string> notices;
      status.state = host::StoreStatus::State::kRestored;
      notices.push_back(host::store_notice(status));
      status.state = host::StoreStatus::State::kFresh;
      notices.push_back(host::store_notice(status));
      status.state = host::StoreStatus::State::kMemory;
      for (auto problem : {host::StoreProblem::kDiskFull, host::StoreProblem::kBusy, host::StoreProblem::kNoAccess,
                           host::StoreProblem::kNotAFile, host::StoreProblem::kBadData, host::StoreProblem::kFailed}) {
        status.problem = problem;
        notices.push_back(host::store_notice(status));
        notices.push_back(host::store_failure_notice(true, problem));
        notices.push_back(host::store_failure_notice(false, problem));
      }
      for (int error : {0, ENOTDIR, ENOSPC, EACCES}) {
        notices.push_back(host::folder_notice({"", error ? status.path : "", error}));
      }
      notices.push_back(host::sound_notice(false, ""));
      notices.push_back(host::sound_notice(true, "Music/Music.mo3"));
      notices.push_back(host::sound_notice(true, "Sounds/01_Vzryv_strong.ogg"));
      notices.push_back(host::sound_notice(true, "Sounds/17_Pop.ogg"));
      for (const std::string& n : notices) {
        p.game().host().set_variable(host::kStoreNotice, n);
        p.game().host().set_variable(host::kSoundNotice, n);
        look("main screen notice \"" + n + "\"");
      }
      p.game().host().set_variable(host::kStoreNotice, "");
      p.game().host().set_variable(host::kSoundNotice, "");

      p.click_when_shown("menu.main_screen.options_btn");
      look("options");
      p.click_when_shown("menu.options.ok_btn");
      p.click_when_shown("menu.main_screen.hi_score_btn");
      p.tick(5);
      for (const char* tab : {"speed_tab", "logic_tab", "adventure_tab"}) {
        p.click_when_shown(std::string("menu.hiscore_menu.") + tab);
        look(std::string("records, ") + tab);
      }
      p.click_when_shown("menu.hiscore_menu.back_btn");
      p.click_when_shown("menu.change_player_btn");
      look("player list");
      p.click_when_shown("menu.player_list.new_player_btn");
      look("name entry");
      p.game().escape();
      p.tick(2);
      p.game().escape();
      p.tick(2);

      // The pause menu's pages, and a lesson from its fourth.
      ASSERT_TRUE(p.start_adventure(false));
      game::GameClip* g = p.board_game();
      p.stage().set_var("skiptutorial", true);
      p.click_when_shown("game.map.play_btn", 300);
      p.click_when_shown("game.menu.ok_btn", 300);
      ASSERT_TRUE(p.wait_for([&] { return g->current_frame() == game::kFrameGun; }, 300));
      p.game().escape();
      p.click_when_shown("game.menu.page.options_btn", 10);
      look("pause menu's options");
      p.click_when_shown("game.menu.page.ok_btn");
      p.click_when_shown("game.menu.page.help_btn");
      for (int page = 1; page <= 5; ++page) {
        look("help page " + std::to_string(page));
        if (page == 4) {
          for (const char* icon : {"power", "rainbow", "universal", "destroyer"}) {
            p.click_when_shown(std::string("game.menu.page.") + icon);
            for (int k = 0; k < 12; ++k) look(std::string("the ") + icon + " lesson, " + std::to_string(k));
            // A titled lesson opens paused on its title.
            if (rt::Clip* title = p.find("game." + std::string(g->tutor->name()) + ".pause_panel.btn");
                title && Player::shown(title)) {
              p.click(*title);
            }
            if (rt::Clip* skip = g->tutor->child_ptr("skip_btn")) p.click(*skip);
            ASSERT_TRUE(p.wait_for([&] { return !g->tutor; }, 100));
          }
        }
        if (page < 5) p.click_when_shown("game.menu.page.next_btn");
      }
      p.click_when_shown("game.menu.page.back_btn");
      p.click_when_shown("game.menu.page.save_btn");

      // The logic mode: its lesson and its menu's pages.
      look("the saved game's note");
      p.stage().set_var("skiptutorial", false);
      p.to_main_screen();
      p.click_when_shown("menu.main_screen.game_btn");
      p.click_when_shown("menu.game_select.logic_game_btn");
      p.click_when_shown("menu.game_start.new_game_btn", 100);
      ASSERT_TRUE(p.wait_for([&] { return Player::shown(p.find("game.logic_tutor.skip_btn")); }, 300))
          << "the logic lesson never showed";
      look("logic lesson");
      p.click_when_shown("game.logic_tutor.skip_btn");
      p.tick(20);
      look("logic mode");
      p.game().escape();
      p.tick(3);
      look("logic menu");
      for (const char* page : {"options_btn", "help_btn"}) {
        p.click_when_shown(std::string("game.menu.page.") + page);
        look(std::string("logic menu, ") + page);
        p.game().escape();
        p.tick(2);
      }
    } catch (const PlayFailure& f) {
      ADD_FAILURE() << f.what();
    }
    EXPECT_GT(watch.texts_seen(), 100) << "the tour saw too few screens";
  }
}
