// What both board games share on their way from board to board: the opening and the first
// board by mode, the start panel once a first board is in, a full bar's end of a level, the
// finished board flying apart, and the next level.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/adventure_rules.h"
#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/endless_rules.h"
#include "game/game_clip.h"
#include "game/root_values.h"
#include "runtime/translate.h"
#include "ui/button.h"

namespace orvik::game {

void GameClip::open_game() {
  if (adventure()) {
    open_adventure();
  } else {
    open_endless();
  }
}

void GameClip::level1() {
  if (adventure()) {
    adventure_level1();
  } else {
    endless_level1();
  }
}

void GameClip::enter_next_level() {
  if (adventure()) {
    adventure_enter_next_level();
  } else {
    endless_enter_next_level();
  }
}

void GameClip::next_level() {
  if (adventure()) {
    adventure_next_level();
  } else {
    endless_next_level();
  }
}

void GameClip::lesson_then(const std::string& linkage, double at_x, double at_y, std::function<void()> then) {
  if (flag(stage_.var("skiptutorial"))) {
    then();
    return;
  }
  tutor_complete = [this, then = std::move(then)]() mutable {
    auto go_on = std::move(then);  // the callback unsets itself first: once only
    tutor_complete = nullptr;
    go_on();
  };
  attach_lesson(linkage, at_x, at_y);
}

std::optional<std::string> GameClip::bug_lesson_at(int at_level) const {
  for (const char* bug : {"rainbow", "universal", "destroyer"}) {
    const auto at = tuning_number(std::string(bug) + "_lev");
    if (at && static_cast<int>(*at) == at_level) return std::string(bug) + "_tutor";
  }
  return std::nullopt;
}

void GameClip::start_when_in(rt::Tween& entry, const std::string& panel_text) {
  const int generation = ++board_generation_;
  entry.on_motion_finished = [this, generation, panel_text] {
    if (generation != board_generation_) return;  // a newer board has taken its place
    install_aim();
    if (current_frame() == kFrameNextLevel) {
      pausegame();  // behind the map; its play button resumes through next_level
      return;
    }
    show_panel(panel_text, [this] {
      hide_panel();
      resumegame();
      show_level_banner();
      enter(kFrameResolve);
    });
    pausegame();
  };
}

// ---- a finished board ------------------------------------------------------------------------

void GameClip::finish_level() {
  // The endless game has no last level; its next one needs more points.
  if (!adventure()) next_lev = endless_next_lev(level);
  gamestoped = true;
  on_enter_frame = nullptr;
  if (rt::Clip* tst = child_ptr("tst")) tst->on_enter_frame = nullptr;
  level_complete = false;
  gun->on_mouse_down = gun->on_mouse_up = nullptr;
  goto_and_stop(adventure() && level >= kLastLevel ? kFrameGameDone : kFrameLevelDone);
}

void GameClip::fly_apart() {
  snd("level_complete");
  gamestoped = true;
  withdraw_hint();
  show_level_tally();
  // The finished board flies apart across the whole screen, over everything: no mask.
  balls_cont->clear_mask();
  struct Flyer {
    rt::ClipRef bug;
    double dx, dy;
  };
  std::vector<Flyer> flyers;
  // The adventure adds the board's bombs to those it carries; the endless game counts afresh.
  double bombs = adventure() ? std::max(0.0, number_or(stage_.var("last_bombs"), 0)) : 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      Ball* b = bug_at(i, j);
      if (!b) continue;
      // Only real bombs are carried; a landed destroyer's frame also lies above 20.
      if (is_bomb_frame(b->current_frame())) bombs += 1;
      const double speed = random(40) + 10;
      const double a = b->rotation * std::numbers::pi / 180;
      flyers.push_back({b->ref(), speed * std::cos(a), speed * std::sin(a)});
      b->start("new_ball");
    }
  }
  stage_.set_var("last_bombs", bombs);
  run_ticks(depth::kFlyApartTicker, [this, flyers](int t) {
    for (const Flyer& f : flyers) {
      if (rt::Clip* c = f.bug.get()) {
        c->x += f.dx;
        c->y += f.dy;
      }
    }
    if (t < kFlyApartTicks) return true;
    for (const Flyer& f : flyers) {
      if (rt::Clip* c = f.bug.get()) c->remove();
    }
    for (auto& column : balls) {
      for (auto& c : column) c = {};
    }
    goto_and_stop(kFrameNextLevel);
    return false;
  });
}

// ---- panels ----------------------------------------------------------------------------------

void GameClip::show_panel(const std::string& text, std::function<void()> on_ok) {
  rt::Clip* m = child_ptr("menu");
  if (!m) return;
  m->visible = true;
  m->graphics().clear();
  m->symbol = "adventure_panel";  // papyrus in a gold frame with lapis friezes
  m->art_frame = 1;
  auto* t = m->create<rt::TextField>(
      "txt", 1, 340, 130,
      // Dark ink on the papyrus, as on every panel of the game.
      rt::TextStyle{.size = 20, .bold = true, .color = 0x3B2A14, .align = rt::Align::Center, .multiline = true});
  t->x = 230;
  t->y = 215;
  t->set_text(text);
  ui::Button* b = ui::make_button(*m, "ok_btn", 2, 340, 360, 120, 30, rt::tr("OK"));
  b->on_press = [this] { snd("button_click"); };
  b->on_release = std::move(on_ok);
}

void GameClip::hide_panel() {
  rt::Clip* m = child_ptr("menu");
  if (!m) return;
  m->visible = false;
  m->graphics().clear();
  m->symbol.clear();
  if (rt::Clip* t = m->child_ptr("txt")) t->remove();
  if (rt::Clip* b = m->child_ptr("ok_btn")) b->remove();
}

}  // namespace orvik::game
