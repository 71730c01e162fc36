// GameMenu: its watch on Escape and the focus, the menu and options pages, and the save.
#include "game/game_menu.h"

#include "game/ball.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "movie/root/root.h"
#include "runtime/translate.h"
#include "ui/builders.h"
#include "ui/button.h"
#include "ui/language_choice.h"
#include "ui/panel.h"
#include "ui/settings.h"

namespace orvik::game {
namespace {

const rt::TextStyle kTitle{.size = 22, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};
const rt::TextStyle kLabel{.size = 16, .bold = true, .color = 0x4A2E0C};
const rt::TextStyle kStatus{.size = 15, .color = 0x4A2E0C, .align = rt::Align::Center};

// The menu page: its panel and its column of buttons.
constexpr double kMenuPanelX = 320, kMenuPanelY = 124, kMenuPanelW = 403, kMenuPanelH = 344;
constexpr double kMenuButtonX = 386, kMenuButtonW = 271, kMenuButtonH = 40;

// The options page: its panel, the language, the knobs' track from x 499 to 634, the boxes and OK.
constexpr double kOptionsPanelX = 324, kOptionsPanelY = 74, kOptionsPanelW = 384, kOptionsPanelH = 382;
constexpr double kTrackLeft = 499, kTrackLength = 135;
constexpr double kLanguageY = 148, kMusicTrackY = 187, kSoundTrackY = 226;
constexpr double kBoxX = 624, kTutorBoxY = 269, kFullScreenBoxY = 309;
constexpr double kLabelX = 352;

}  // namespace

GameMenu::GameMenu(GameClip& game) : rt::Clip(kMenuPages), game_(game) {
  if (!game.adventure()) gametype = "endless";
  visible = false;
  // While the menu shows, nothing of the game below it takes a click.
  ui::add_backdrop(*this, 1, "back");
  for (int p = 1; p <= kMenuPages; ++p) on_frame(p, [this, p] { build_page(p); });
  on_enter_frame = [this] { each_tick(); };
  game.stage_ref().set_var("deactivated", false);
}

void GameMenu::snd(const std::string& name) const { game_.snd(name); }

void GameMenu::open() {
  if (visible) return;
  game_.pausegame();
  goto_and_stop(kPageMenu);
  // The page may still stand from the last pause: show the score and level as they are now.
  if (auto* status = dynamic_cast<rt::TextField*>(child_ptr("page") ? child_ptr("page")->child_ptr("status") : nullptr)) {
    status->set_text(status_text());
  }
  visible = true;
  snd("show_menu");
}

void GameMenu::resume() {
  game_.resumegame();
  visible = false;
}

void GameMenu::each_tick() {
  rt::Stage& s = game_.stage_ref();
  const bool escape = s.var("escape_downed").is_true_flag();
  if (!escape && !s.var("deactivated").is_true_flag()) return;
  // A lesson shown over the game has a pause of its own and reads the flags itself.
  if (game_.lesson_shown()) return;
  if (!visible) {
    open();
  } else if (escape) {
    // Escape steps back: from a page to the menu page, from the menu page back to the game.
    if (current_frame() == kPageMenu) {
      resume();
    } else {
      goto_and_stop(kPageMenu);
    }
  }
  s.set_var("deactivated", false);
  s.set_var("escape_downed", false);
}

void GameMenu::build_page(int page) {
  stop();
  if (rt::Clip* old = child_ptr("page")) old->remove();
  auto* holder = create<rt::Clip>("page", 3);
  if (page == kPageMenu) {
    build_menu_page(*holder);
  } else if (page == kPageOptions) {
    build_options_page(*holder);
  } else if (page >= kPageHelpFirst && page <= kPageHelpLast) {
    build_help_page(*this, *holder, page - kPageHelpFirst + 1);
  }
}

namespace {

ui::Button* menu_button(GameMenu& menu, rt::Clip& page, const std::string& name, int depth, rt::Rect box,
                        const std::string& caption, rt::Handler action) {
  auto* b = ui::make_button(page, name, depth, box.x0, box.y0, box.width(), box.height(), caption);
  b->on_press = [&menu] { menu.snd("button_click"); };
  b->on_roll_over = [&menu] { menu.snd("button_over"); };
  b->on_release = std::move(action);
  return b;
}

}  // namespace

void GameMenu::build_menu_page(rt::Clip& page) {
  ui::make_panel(page, "panel", 1, kMenuPanelX, kMenuPanelY, kMenuPanelW, kMenuPanelH);
  ui::add_text(page, "title", 2, ui::box_at(kMenuPanelX, kMenuPanelY + 22, kMenuPanelW, 32), kTitle, rt::tr("ПАУЗА"));
  const struct {
    const char* name;
    double top;
    const char* caption;
    rt::Handler action;
  } buttons[] = {
      {"resume_game_btn", 191, rt::tr_noop("ПРОДОЛЖИТЬ"), [this] { resume(); }},
      {"help_btn", 242, rt::tr_noop("ПОМОЩЬ"), [this] { goto_and_stop(kPageHelpFirst); }},
      {"options_btn", 296, rt::tr_noop("НАСТРОЙКИ"), [this] { goto_and_stop(kPageOptions); }},
      {"save_btn", 349, rt::tr_noop("СОХРАНИТЬ И ВЫЙТИ"), [this] { save(); }},
  };
  int depth = 10;
  for (const auto& b : buttons) {
    menu_button(*this, page, b.name, depth++, ui::box_at(kMenuButtonX, b.top, kMenuButtonW, kMenuButtonH),
                rt::tr(b.caption), b.action);
  }
  ui::add_text(page, "status", 3, ui::box_at(kMenuPanelX, 412, kMenuPanelW, 24), kStatus, status_text());
}

std::string GameMenu::status_text() const {
  const std::string score = rt::number_text(game_.score);
  if (game_.lev_txt.empty()) return rt::tr("Очки {score}", {{"score", score}});
  return rt::tr("Уровень {level}     Очки {score}", {{"level", game_.lev_txt}, {"score", score}});
}

void GameMenu::build_options_page(rt::Clip& page) {
  rt::Stage& s = game_.stage_ref();
  ui::make_panel(page, "panel", 1, kOptionsPanelX, kOptionsPanelY, kOptionsPanelW, kOptionsPanelH);
  ui::add_text(page, "title", 2, ui::box_at(kOptionsPanelX, kOptionsPanelY + 22, kOptionsPanelW, 32), kTitle,
               rt::tr("НАСТРОЙКИ"));
  const struct {
    const char* name;
    double middle;
  } labels[] = {{rt::tr_noop("Музыка"), kMusicTrackY},
                {rt::tr_noop("Звуки"), kSoundTrackY},
                {rt::tr_noop("Показывать обучение"), kTutorBoxY + 13.5},
                {rt::tr_noop("Полный экран"), kFullScreenBoxY + 13.5},
                {rt::tr_noop("Язык"), kLanguageY}};
  int depth = 3;
  for (const auto& l : labels) {
    ui::add_text(page, "label" + std::to_string(depth), depth, ui::box_at(kLabelX, l.middle - 11, 260, 22), kLabel,
                 rt::tr(l.name));
    ++depth;
  }

  ui::SettingsWidgets widgets;
  auto slider = [&page](const std::string& name, int d, double track_y) {
    ui::add_picture(page, name + "_track", d, "menu_slider_track", kTrackLeft, track_y - 5);
    auto* knob = page.create<ui::Slider>(name, d + 1, kTrackLeft, kTrackLength);
    knob->y = track_y - ui::Slider::kKnobHeight / 2;
    return knob;
  };
  widgets.music = slider("music_slider", 10, kMusicTrackY);
  widgets.sound = slider("sound_slider", 12, kSoundTrackY);
  auto box = [this, &page](const std::string& name, int d, double top) {
    auto* b = page.create<ui::CheckBox>(name, d, [this] { snd("button_click"); });
    b->x = kBoxX;
    b->y = top;
    return b;
  };
  widgets.show_tutor = box("show_tutor_checkbox", 14, kTutorBoxY);
  widgets.full_screen = box("full_screen_checkbox", 15, kFullScreenBoxY);
  // In a game the music volume is sent as it is: the game's tracks have no factor of their own here.
  ui::bind_settings(s, widgets, [&s](int percent) { ui::send_music_volume(s, percent); });
  // A new language shows at once on this page and on the board's labels.
  auto* language = page.create<ui::LanguageChoice>("language_choice", 17, s, kTrackLength + 14, 27);
  language->x = kTrackLeft;
  language->y = kLanguageY - 13.5;
  language->on_press = [this] { snd("button_click"); };
  language->on_roll_over = [this] { snd("button_over"); };
  language->on_spoken = [this] {
    game_.relabel();
    build_page(kPageOptions);
  };
  menu_button(*this, page, "ok_btn", 16, ui::box_at(491, 353, 50, 40), rt::tr("ОК"),
              [this] { goto_and_stop(kPageMenu); });
}

// ---- the save ----------------------------------------------------------------------------------

int GameMenu::count_cages() const {
  int n = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const Ball* b = game_.bug_at(i, j);
      if (b && b->cage() && b->cage()->current_frame() != 1) ++n;
    }
  }
  return n;
}

int GameMenu::count_bombs() const {
  int n = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      if (game_.frame_at(i, j) > kBombOffset) ++n;
    }
  }
  return n;
}

void GameMenu::save() {
  rt::Stage& s = game_.stage_ref();
  if (gametype == "endless") {
    s.fscommand("saveScore", rt::number_text(game_.score));
    s.set_var("sv_score", game_.score);
    s.set_var("sv_type", "endless");
    s.set_var("sv_player", s.var("last_player"));
    s.set_var("showscore", true);
  } else {
    s.fscommand("setLevel", std::to_string(game_.level));
    s.fscommand("setTime", rt::number_text(game_.time));
    s.fscommand("setCages", std::to_string(count_cages()));
    s.fscommand("setBombs", std::to_string(count_bombs()));
    s.fscommand("setGameScore", rt::number_text(game_.score));
    s.set_var("showscore", false);
    // The main screen says so once it is up: the root leaves the game at once. (The endless
    // game's save ends it; the records it opens on mark the result themselves.)
    s.set_var(movie::kSavedNoteVar, rt::tr("Игра сохранена"));
  }
  s.root().goto_and_stop("main");
}

}  // namespace orvik::game
