// The five help pages of the in-game menu: the goal, the controls, bombs, the bug kinds with
// their lessons, and the webs.
#include <cmath>
#include <numbers>

#include "game/ball.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/game_menu.h"
#include "runtime/translate.h"
#include "ui/builders.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace orvik::game {

const HelpLesson kHelpLessons[5] = {
    {"normal", "tutor1", 1, 605, 153, 140, 140},
    {"power", "power_tutor", 11, 604, 219, 130, 130},
    {"rainbow", "rainbow_tutor", kRainbow, 604, 287, 130, 130},
    {"universal", "universal_tutor", kUniversal, 603, 354, 130, 130},
    {"destroyer", "destroyer_tutor", kDestroyer, 602, 415, 130, 130},
};

namespace {

const rt::TextStyle kCaption{.size = 20, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};
const rt::TextStyle kHelpText{.size = 16, .color = 0x3B2A14, .multiline = true};
const rt::TextStyle kAimText{.size = 19, .bold = true, .color = 0x3B2A14, .align = rt::Align::Center, .multiline = true};
const rt::TextStyle kBugText{.size = 13, .color = 0x3B2A14, .multiline = true};
const rt::TextStyle kLessonMark{.size = 13, .bold = true, .color = 0x8A5A12};

// The help panel, under the page buttons: previous (450, 450), next (570, 450), back (458, 491).
constexpr double kPanelX = 276, kPanelY = 86, kPanelW = 488, kPanelH = 458;
constexpr double kTextX = 300;
constexpr double kIconRadius = 27;

// The aim of each game, one per frame: the adventure, the endless game, the logic mode.
const char* const kAims[3] = {
    rt::tr_noop("Пройдите весь путь внутри пирамиды и получите магический артефакт."),
    rt::tr_noop("No time limits. Play longer, play more!"),
    rt::tr_noop("Расположите жуков в соответствии с цветом подложки. Жуков можно сдвигать, но не сбивать."),
};

// `aim`: the goal text, one frame per mode.
class AimText : public rt::Clip {
 public:
  AimText() : rt::Clip(3) {
    auto* t = ui::add_text(*this, "txt", 1, ui::box_at(0, 0, kPanelW - 80, 110), kAimText);
    for (int f = 1; f <= 3; ++f) on_frame(f, [t, f] { t->set_text(rt::tr(kAims[f - 1])); });
  }
};

// A bug drawn at `scale` percent with its centre at (x, y).
Ball* add_bug(rt::Clip& parent, const std::string& name, int depth, int frame, double x, double y, double scale) {
  auto* b = parent.create<Ball>(name, depth);
  b->goto_and_stop(frame);
  b->x = x;
  b->y = y;
  b->xscale = b->yscale = scale;
  return b;
}

void ring(rt::Graphics& g, double r, uint32_t colour, double thickness) {
  g.clear();
  g.line_style(thickness, colour);
  constexpr int kSteps = 32;
  for (int k = 0; k <= kSteps; ++k) {
    const double a = 2 * std::numbers::pi * k / kSteps;
    if (k == 0) {
      g.move_to(r, 0);
    } else {
      g.line_to(r * std::cos(a), r * std::sin(a));
    }
  }
}

// A bug icon of the fourth page: a still picture on frame 1, an active button on frame 2.
class HelpIcon : public rt::Clip {
 public:
  HelpIcon(GameMenu& menu, const HelpLesson& lesson) : rt::Clip(2) {
    add_bug(*this, "bug", 1, lesson.bug_frame, 0, 0, 80);
    auto* halo = create<rt::Clip>("halo", 2);
    on_frame(1, [this, halo] {
      halo->graphics().clear();
      on_press = on_release = on_roll_over = on_roll_out = nullptr;
    });
    on_frame(2, [this, halo, &menu, &lesson] {
      hit_area = rt::Rect{-kIconRadius, -kIconRadius, kIconRadius, kIconRadius};
      on_press = [&menu] { menu.snd("button_click"); };
      on_roll_over = [&menu, halo] {
        menu.snd("button_over");
        ring(halo->graphics(), kIconRadius + 2, 0xE8B844, 3);
      };
      on_roll_out = [halo] { halo->graphics().clear(); };
      on_release = [&menu, &lesson, halo] {
        halo->graphics().clear();
        // A lesson asked for from the help hands nothing back: the menu stays as it is.
        GameClip& game = menu.game();
        game.tutor_complete = nullptr;
        game.attach_lesson(lesson.linkage, lesson.lesson_x, lesson.lesson_y);
      };
    });
  }
};

void page_buttons(GameMenu& menu, rt::Clip& page, int number) {
  auto* back = ui::make_button(page, "back_btn", 40, 458, 491, 124, 32, rt::tr("В МЕНЮ"));
  back->on_press = [&menu] { menu.snd("button_click"); };
  back->on_roll_over = [&menu] { menu.snd("button_over"); };
  back->on_release = [&menu] { menu.goto_and_stop(kPageMenu); };
  // The page arrows make no sound.
  if (number > 1) {
    auto* prev = ui::make_button(page, "prev_btn", 41, 450, 450, 56, 30, "◄");
    prev->on_release = [&menu] { menu.goto_and_stop(menu.current_frame() - 1); };
  }
  if (number < 5) {
    auto* next = ui::make_button(page, "next_btn", 42, 570, 450, 56, 30, "►");
    next->on_release = [&menu] { menu.goto_and_stop(menu.current_frame() + 1); };
  }
}

void goal_page(GameMenu& menu, rt::Clip& page) {
  // The gold scarab of the map's markers stands for the prize.
  rt::Clip* scarab = ui::add_picture(page, "scarab", 3, "map_marker", 520, 200);
  scarab->art_frame = 1;
  scarab->xscale = scarab->yscale = 220;
  auto* aim = page.create<AimText>("aim", 4);
  aim->x = kPanelX + 40;
  aim->y = 270;
  aim->goto_and_stop(menu.gametype == "endless" ? 2 : 1);
}

void controls_page(rt::Clip& page) {
  const struct {
    int picture;
    double y;
    int lines;
    const char* text;
  } rows[] = {
      {1, 165, 1, rt::tr_noop("- Выстрел жуком.")},
      {2, 265, 2, rt::tr_noop("- Поменять местами текущего жука со следующим.")},
      {3, 360, 1, rt::tr_noop("- Выход в меню.")},
  };
  int depth = 3;
  for (const auto& r : rows) {
    rt::Clip* pic = ui::add_picture(page, "control" + std::to_string(r.picture), depth++, "help_controls", 345, r.y);
    pic->art_frame = r.picture;
    ui::add_text(page, "control_text" + std::to_string(r.picture), depth++, ui::box_at(410, r.y - 11.0 * r.lines, 330, 48),
                 kHelpText, rt::tr(r.text));
  }
}

void bombs_page(rt::Clip& page) {
  ui::add_text(page, "bomb_text", 3, ui::box_at(kTextX, 136, 440, 48), kHelpText,
               rt::tr("- При взрыве четырех или более жуков образуется бомба."));
  // Four of a colour become a bomb.
  for (int k = 0; k < 4; ++k) add_bug(page, "four" + std::to_string(k), 10 + k, 3, 350 + 44.0 * k, 215, 70);
  ui::add_text(page, "arrow", 14, ui::box_at(512, 198, 50, 36), kCaption, "➜");
  add_bug(page, "made_bomb", 15, kBombOffset + 3, 600, 215, 80);

  ui::add_text(page, "blast_text", 4, ui::box_at(kTextX, 262, 440, 28), kHelpText,
               rt::tr("Взрыв бомбы уничтожит 8 жуков в округе."));
  // A bomb amid its eight neighbours.
  const int colours[9] = {1, 5, 2, 6, kBombOffset + 4, 7, 2, 8, 1};
  for (int k = 0; k < 9; ++k) {
    add_bug(page, "blast" + std::to_string(k), 20 + k, colours[k], 478 + 40.0 * (k % 3), 325 + 40.0 * (k / 3), 62);
  }
}

void bugs_page(GameMenu& menu, rt::Clip& page) {
  const char* const texts[5] = {
      rt::tr_noop("- Выстрелите этим жуком, чтобы создать ряд из трех жуков одного цвета."),
      rt::tr_noop("- Сильный жук. Когда вы стреляете им, то жуки на игровом поле смещаются сразу на несколько клеток."),
      rt::tr_noop("- Радужный жук. Этот жук меняет цвета у всех жуков ряда, в который он попал."),
      rt::tr_noop("- Универсальный жук. Он может составлять тройку с любыми двумя жуками одного цвета."),
      rt::tr_noop("- Разрушающий жук. При попадании уничтожает всех жуков того же цвета, что и его цель."),
  };
  const char* const text_names[5] = {"normal_text", "power_text", "rainbow_text", "universal_text", "destroyer_text"};
  int depth = 3;
  for (int k = 0; k < 5; ++k) {
    const HelpLesson& l = kHelpLessons[k];
    ui::add_text(page, text_names[k], depth++, ui::box_at(kTextX - 4, l.icon_y - 29, 276, 64), kBugText,
                 rt::tr(texts[k]));
    auto* icon = page.create<HelpIcon>(l.icon, depth++, menu, l);
    icon->x = l.icon_x;
    icon->y = l.icon_y;
    icon->goto_and_stop(2);
    ui::add_text(page, std::string(l.icon) + "_lesson", depth++, ui::box_at(l.icon_x + 34, l.icon_y - 9, 110, 20),
                 kLessonMark, rt::tr("◄ урок"));
  }
}

void webs_page(rt::Clip& page) {
  ui::add_text(page, "web_text", 3, ui::box_at(kTextX, 136, 440, 140), kHelpText,
               rt::tr("Духи пирамиды будут мешать вам найти артефакт. Если вы надолго задумаетесь - то на одного из "
                      "жуков упадет паутинка, и вы не сможете двигать ряд и строку с этим жуком."));
  // A corner of a board with one bug caged: its row and column stand still.
  constexpr double kLeft = 440, kTop = 300, kPitch = 40;
  const int colours[9] = {2, 6, 3, 5, 1, 7, 8, 4, 2};
  for (int k = 0; k < 9; ++k) {
    Ball* b = add_bug(page, "web" + std::to_string(k), 10 + k, colours[k], kLeft + kPitch * (k % 3),
                      kTop + kPitch * (k / 3), 62);
    if (k == 4 && b->cage()) b->cage()->goto_and_stop(10);
  }
  auto* locked = page.create<rt::Clip>("locked_lines", 30);
  rt::Graphics& g = locked->graphics();
  g.line_style(3, 0xB02A1A, 55);
  g.move_to(kLeft - 30, kTop + kPitch);
  g.line_to(kLeft + 2 * kPitch + 30, kTop + kPitch);
  g.move_to(kLeft + kPitch, kTop - 30);
  g.line_to(kLeft + kPitch, kTop + 2 * kPitch + 30);
}

}  // namespace

void build_help_page(GameMenu& menu, rt::Clip& page, int number) {
  ui::make_panel(page, "panel", 1, kPanelX, kPanelY, kPanelW, kPanelH);
  ui::add_text(page, "caption", 2, ui::box_at(kPanelX, kPanelY + 10, kPanelW, 28), kCaption,
               rt::tr("PAGE {page}", {{"page", std::to_string(number)}}));
  switch (number) {
    case 1: goal_page(menu, page); break;
    case 2: controls_page(page); break;
    case 3: bombs_page(page); break;
    case 4: bugs_page(menu, page); break;
    default: webs_page(page); break;
  }
  page_buttons(menu, page, number);
}

}  // namespace orvik::game
