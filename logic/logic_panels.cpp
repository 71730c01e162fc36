// The level-complete panel and the game-complete picture.
#include "logic/logic_panels.h"

#include "logic/logic_clip.h"
#include "runtime/translate.h"
#include "ui/button.h"

namespace orvik::logic {
namespace {

// Builds two full-stage clips over the logic game, each a click-catching backdrop, a picture, some
// text fields and an OK button. Both constructors call cover_stage first, so that every later
// position can be given in stage coordinates. The panels keep no state: scores are read through
// lambdas holding a reference to the game, which must therefore outlive them, and OK hands control
// back to it.
const rt::TextStyle kTitle{.size = 24, .bold = true, .color = 0x5A3A0E, .align = rt::Align::Center};
const rt::TextStyle kLine{.size = 17, .bold = true, .color = 0x4A2E0C};
const rt::TextStyle kNumber{.size = 20, .bold = true, .color = 0x7A1E08, .align = rt::Align::Right};
const rt::TextStyle kCheer{.size = 34, .bold = true, .color = 0xFFE27A, .align = rt::Align::Center, .outline = 2.5,
                           .outline_color = 0x2B1A06};
const rt::TextStyle kCheerLine{.size = 20, .bold = true, .color = 0xFFF4D0, .align = rt::Align::Center,
                               .outline = 1.8, .outline_color = 0x2B1A06};

// These clips sit at clip (-320, -120), so their own coordinates are stage coordinates.
void cover_stage(rt::Clip& c, double dim_alpha) {
  // Cancels the parent clip's offset: a child placed at (200, 160) lands on stage point (200,
  // 160).
  c.x = -kClipX;
  c.y = -kClipY;
  auto* back = c.create<rt::Clip>("back", 1);
  const rt::Rect stage{0, 0, 800, 600};
  back->graphics().rect(stage, 0x000000, dim_alpha);
  back->hit_area = stage;
  // The empty handler is deliberate: it makes the backdrop take clicks that would otherwise reach
  // the game below, even when dim_alpha is 0 and nothing is visible.
  back->on_release = [] {};
}

// Takes the box as corners, not as a size: {486, 230, 576, 256} gives a field 90 wide and 26 high
// at (486, 230). The field is returned so the caller can chain set_text for fixed wording or bind
// for a value from the game.
rt::TextField* text(rt::Clip& parent, const std::string& name, int depth, rt::Rect box, const rt::TextStyle& style) {
  auto* t = parent.create<rt::TextField>(name, depth, box.width(), box.height(), style);
  t->x = box.x0;
  t->y = box.y0;
  return t;
}

}  // namespace

LevelCompletePanel::LevelCompletePanel(LogicClip& game) {
  cover_stage(*this, 35);
  auto* plaque = create<rt::Clip>("plaque", 2);
  plaque->symbol = "logic_complete_panel";
  plaque->x = 200;
  plaque->y = 160;
  text(*this, "title", 3, {212, 182, 588, 212}, kTitle)->set_text(rt::tr("УРОВЕНЬ ПРОЙДЕН!"));
  text(*this, "level_label", 4, {226, 232, 486, 256}, kLine)->set_text(rt::tr("Очки на текущем уровне:"));
  text(*this, "level_score", 5, {486, 230, 576, 256}, kNumber)->bind([&game] { return std::to_string(game.cur_lev_score); });
  text(*this, "total_label", 6, {226, 262, 486, 286}, kLine)->set_text(rt::tr("всего Очков:"));
  text(*this, "total_score", 7, {486, 260, 576, 286}, kNumber)->bind([&game] { return std::to_string(game.score); });
  auto* ok = ui::make_button(*this, "ok_btn", 8, 456, 297, 110, 36, rt::tr("OK"));
  ok->on_press = [&game] { game.snd("button_click"); };
  ok->on_roll_over = [&game] { game.snd("button_over"); };
  // The level is read at the click, not when the panel is built; the last level, kLevels, leads to
  // the game-complete frame instead of the next level.
  ok->on_release = [&game] { game.goto_and_stop(game.level >= kLevels ? kFrameGameDone : kFrameNextLevel); };
}

GameCompletePicture::GameCompletePicture(LogicClip& game) {
  cover_stage(*this, 0);
  auto* picture = create<rt::Clip>("picture", 2);
  picture->symbol = "logic_game_complete";
  text(*this, "title", 3, {100, 300, 700, 344}, kCheer)->set_text(rt::tr("ПОЗДРАВЛЯЕМ!"));
  text(*this, "line", 4, {100, 348, 700, 374}, kCheerLine)->set_text(rt::tr("Все девять картин собраны."));
  text(*this, "total", 5, {100, 378, 700, 404}, kCheerLine)->bind([&game] {
    // The score fills a named placeholder, so a translation can put the number elsewhere in the
    // sentence.
    return rt::tr("всего Очков: {score}", {{"score", std::to_string(game.score)}});
  });
  auto* ok = ui::make_button(*this, "ok_btn", 6, 275, 426, 250, 40, rt::tr("OK"));
  ok->on_press = [&game] { game.snd("button_click"); };
  ok->on_release = [&game] { game.go_main(); };
}

}  // namespace orvik::logic
