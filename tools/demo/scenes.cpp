// Demo and contact-sheet scenes.
#include "tools/demo/scenes.h"

#include <string>

#include "game/ball.h"
#include "game/bug_kind.h"
#include "runtime/text_field.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace orvik::demo {
namespace {

// Fills a stage with sample content for judging the art and loading the renderer. The helpers
// label and bug create one clip each under a given parent, and both scene builders place their
// text and bugs through them. Positions come from loop counters, while depths are handed out so
// that siblings do not share one. The busy scene also draws from the stage's random generator and
// wires two buttons to host commands; the contact sheets use neither.
rt::TextField* label(rt::Clip& parent, const std::string& name, int depth, double x, double y, double w,
                     const std::string& text, rt::TextStyle st) {
  auto* f = parent.create<rt::TextField>(name, depth, w, st.size * 1.6, st);
  f->x = x;
  f->y = y;
  f->set_text(text);
  return f;
}

// The name is made from the depth, so a depth unique within the parent also gives a unique name.
game::Ball* bug(rt::Clip& parent, int depth, int frame, double x, double y, double scale_pct = 100) {
  auto* b = parent.create<game::Ball>("b" + std::to_string(depth), depth);
  b->goto_and_stop(frame);
  b->x = x;
  b->y = y;
  b->xscale = b->yscale = scale_pct;
  return b;
}

}  // namespace

void build_busy_stage(rt::Stage& stage, uint64_t seed) {
  // Seeding comes before any draw, so one seed gives one scene. Adding, dropping or reordering a
  // draw below changes everything drawn after it.
  stage.random().seed(seed);
  rt::Clip& root = stage.root();
  auto* bg = root.create<rt::Clip>("background_", 0, 7);
  bg->symbol = "background";

  auto* board = root.create<rt::Clip>("balls_cont", 10);
  board->x = 365;
  board->y = 140;
  int depth = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      int frame = 1 + stage.random(8);
      // One roll decides both special cases, so a bug is never a bomb and universal at once. A
      // roll of 1 replaces the frame already drawn.
      const int roll = stage.random(10);
      if (roll == 0) frame += 20;  // a bomb
      if (roll == 1) frame = game::kUniversal;
      auto* b = bug(*board, depth++, frame, 60.0 * i, 60.0 * j);
      b->rotation = 90.0 * stage.random(4);
      if (stage.random(8) == 0) b->cage()->goto_and_stop(10);
    }
  }
  auto* next = bug(root, 20, 11 + stage.random(8), 140, 177);
  next->rotation = -90;

  rt::TextStyle big{.size = 22, .bold = true, .color = 0xFFE9A8, .outline = 1.5, .outline_color = 0x2A1A08};
  rt::TextStyle small{.size = 15, .color = 0xF5E6C4, .outline = 1, .outline_color = 0x2A1A08};
  label(root, "score", 30, 85, 62, 160, "12 345", big);
  label(root, "lev_txt", 31, 180, 85, 120, "3-2", small);
  const char* lines[] = {"Очки", "Уровень", "Следующий жук", "Время", "Бомбы", "Паутина", "Подсказка", "Меню"};
  for (int k = 0; k < 8; ++k) label(root, "t" + std::to_string(k), 32 + k, 20, 300 + 24.0 * k, 260, lines[k], small);

  ui::make_button(root, "hint_btn", 50, 515, 560, 130, 36, "Подсказка");
  ui::make_button(root, "menu_btn", 51, 659, 560, 120, 36, "Меню");

  // The demo's only real controls: they go through the host like the game's own will.
  auto* mode = ui::make_button(root, "mode_btn", 52, 20, 560, 170, 36, "В окне");
  // The caption doubles as the state: it names the mode a press will switch to, and is swapped
  // after the command is sent. The handler keeps a reference to the stage, which must outlive the
  // button.
  mode->on_release = [&stage, mode] {
    const bool to_window = mode->caption().text() == "В окне";
    stage.fscommand(to_window ? "undoFullScreen" : "doFullScreen", "");
    mode->set_caption(to_window ? "Полный экран" : "В окне");
  };
  auto* quit = ui::make_button(root, "exit_btn", 53, 196, 560, 104, 36, "Выход");
  quit->on_release = [&stage] { stage.fscommand("Exit", ""); };
}

// Page 1 shows the bug frames; any other number gives the second page.
void build_contact_sheet(rt::Stage& stage, int page) {
  rt::Clip& root = stage.root();
  root.graphics().rect({0, 0, 800, 600}, 0x8A7A5C);
  rt::TextStyle tag{.size = 10, .color = 0x1A1208, .align = rt::Align::Center};
  int depth = 1;
  if (page == 1) {
    for (int f = 1; f <= game::kBugFrames; ++f) {
      // Twelve to a row, counted from zero: frame 13 has k = 12 and starts the second row at x 36,
      // y 110.
      const int k = f - 1;
      const double x = 36 + 64.0 * (k % 12), y = 36 + 74.0 * (k / 12);
      bug(root, depth++, f, x, y);
      label(root, "n" + std::to_string(f), depth++, x - 20, y + 30, 40, std::to_string(f), tag);
    }
    for (int f = 1; f <= game::kBugFrames; ++f) {
      const int k = f - 1;
      const double x = 26 + 43.0 * (k % 18), y = 340 + 56.0 * (k / 18);
      // Two thirds of full size, which turns 60 px into 40.
      bug(root, depth++, f, x, y, 200.0 / 3.0);
      label(root, "m" + std::to_string(f), depth++, x - 20, y + 20, 40, std::to_string(f), tag);
    }
    return;
  }
  for (int f = 1; f <= 10; ++f) {
    const double x = 40 + 64.0 * (f - 1), y = 40;
    // The bug frames repeat after eight, so cage frame 9 is shown on bug frame 1 again.
    auto* b = bug(root, depth++, 1 + (f - 1) % 8, x, y);
    b->cage()->goto_and_stop(f);
    auto* w = bug(root, depth++, 8, x, y + 70, 200.0 / 3.0);
    w->cage()->goto_and_stop(f);
  }
  for (int f = 1; f <= 22; ++f) {
    const double x = 30 + 35.0 * (f - 1), y = 200;
    // Cycles through bug frames 11 to 18 while the gauge runs through its 22 frames.
    auto* b = bug(root, depth++, 11 + (f - 1) % 8, x, y, 200.0 / 3.0);
    b->gauge()->goto_and_stop(f);
  }
  const char* captions[] = {"Играть", "Настройки", "Рекорды", "Выход"};
  for (int s = 0; s < 4; ++s) {
    auto* btn = ui::make_button(root, "btn" + std::to_string(s), depth++, 30 + 190.0 * s, 260, 170, 44, captions[s]);
    // The last button shows the inactive state through set_active; the first three are put on
    // frames 1 to 3 directly.
    if (s == 3) {
      btn->set_active(false);
    } else {
      btn->goto_and_stop(s + 1);
    }
  }
  ui::make_button(root, "wide", depth++, 30, 320, 360, 56, "Продолжить игру");
  ui::make_button(root, "narrow", depth++, 410, 326, 90, 32, "ОК");
  ui::make_panel(root, "panel", depth++, 30, 395, 740, 190, "Уровень 1-1",
             "Стреляйте жуками в ряды и столбцы: три жука одного цвета рядом исчезают. Съешь же ещё этих мягких французских булок, да выпей чаю.");
}

}  // namespace orvik::demo
