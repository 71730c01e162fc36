// The endless game's flow: the opening, the first board with an empty bar, the bar's display,
// and each next level at once after a full bar — with its lesson, music, look and bombs.
#include "game/ball_anim.h"
#include "game/endless_rules.h"
#include "game/game_clip.h"
#include "game/hud.h"
#include "game/root_values.h"
#include "runtime/translate.h"

namespace orvik::game {

// Carries an endless game from its opening to each later board. The opening resets the state and
// goes to the first board, or for a later start on to frame 8, which raises the level and makes
// the next board. Both boards are filled first and go on from the entry tween that fill_board
// returns. The level has to be set before the lesson, music, bombs and look are chosen, since all
// of them are looked up by it.
void GameClip::open_endless() {
  stage_.set_var("last_bombs", 0);
  combos = 0;
  gamepaused = false;
  gamestoped = false;
  level = 1;
  if (auto start = tuning_number("start_level")) level = std::max(1, static_cast<int>(*start));
  aim_gun_now();
  if (level == 1) {
    lesson_then("tutor1", 140, 140, [this] { level1(); });
    return;
  }
  // A later start: the first board stands in until frame 8 raises the level and makes its own.
  const int start = level;
  level1();
  // Set after level1() because the first board puts level back to 1, and one short because
  // endless_enter_next_level adds one: a start_level of 5 leaves 4 here and plays 5.
  level = start - 1;
  install_aim();
  goto_and_stop(kFrameNextLevel);
}

void GameClip::endless_level1() {
  music(endless_first_music(1));
  snd("level_start");
  mouseDowned = false;
  time = 0;
  time_mc->set_marker(time);
  start_time_display();
  next_lev = 300;
  level = 1;
  score = 0;
  lev_txt = std::to_string(level);
  level_complete = false;
  // Set before the draws below: random(8) + 1 gives frames 1..8, the plain colours, never the
  // universal 9.
  COLORS_COUNT = 8;
  stage_.set_var("last_bombs", 0);
  FillOptions fill;
  fill.bomb_factor = tuning_number(level_key("level_bombs"));
  auto entry = fill_board(fill);
  if (Ball* loaded = gun_ball()) {
    loaded->goto_and_stop(random(COLORS_COUNT) + 1);
    loaded->start("new_ball");
  }
  next_ball->visible = false;
  next_ball->goto_and_stop(random(COLORS_COUNT) + 1);
  start_when_in(*entry,
                rt::tr("Уровень {level}\nНаполняйте шкалу очками:\nполная шкала - новый уровень!",
                       {{"level", lev_txt}}));
}

void GameClip::endless_enter_next_level() {
  stop_time_display();
  gamestoped = true;
  fly_ball->visible = false;
  next_ball->visible = false;
  ++level;
  if (auto lesson = bug_lesson_at(level)) {
    lesson_then(*lesson, 130, 130, [this] { next_level(); });
  } else {
    next_level();
  }
}

void GameClip::endless_next_level() {
  music(endless_level_music(level));
  snd("level_start");
  mouseDowned = false;
  inaction = 0;
  gamestoped = false;
  time = 0;
  time_mc->set_marker(time);
  start_time_display();
  lev_txt = std::to_string(level);
  show_level_banner();
  FillOptions fill;
  fill.bomb_factor = tuning_number(level_key("level_bombs"));
  fill.first_board = false;
  auto entry = fill_board(fill);
  // A newer board raises the counter, so an older board's callback holds, say, 3 against 4 and
  // returns without starting a pass.
  const int generation = ++board_generation_;
  entry->on_motion_finished = [this, generation] {
    if (generation != board_generation_) return;
    enter(kFrameResolve);
    pausegame();
    resumegame();
  };
  apply_endless_look();
  install_aim();
}

void GameClip::apply_endless_look() {
  const int look = static_cast<int>(tuning_number(level_key("level_fon")).value_or(endless_look(level)));
  time_mc->set_colour(look);
  // The bar takes the number as given, but the background is held to the frames it has: with 7
  // frames, a tuned 9 shows background 7.
  background_->goto_and_stop(std::clamp(look, 1, background_->total_frames()));
}

// ---- the bar's display -----------------------------------------------------------------------

void GameClip::start_time_display() {
  rt::Clip* display = child_ptr("time_display");
  // An existing clip is reused, so starting twice replaces the handler and the bar is still
  // followed once a tick.
  if (!display) display = create<rt::Clip>("time_display", depth::kTimeTicker);
  prev_time_display_ = nullptr;
  display->on_enter_frame = [this] { time_mc->follow(time); };
}

void GameClip::stop_time_display() {
  if (rt::Clip* display = child_ptr("time_display")) display->on_enter_frame = nullptr;
  prev_time_display_ = nullptr;
}

}  // namespace orvik::game
