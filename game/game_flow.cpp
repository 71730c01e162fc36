// The game clip's opening in its minimal form: a game starts on its first board with the gun on
// the mouse's aim, arms the gun once the board is in and resolves it. The map, tutorials, start
// panel and time drain (the adventure and endless flows) replace this with their own files.
#include <cmath>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/hud.h"

namespace orvik::game {
namespace {

double number_or(const rt::Value& v, double fallback) {
  const double n = v.int_prefix();
  return std::isfinite(n) ? n : fallback;
}

std::optional<double> factor(const movie::TuningTable* table, const std::string& key) {
  if (!table) return std::nullopt;
  auto it = table->find(key);
  if (it == table->end()) return std::nullopt;
  const double k = it->second.number();
  return std::isfinite(k) ? std::optional<double>(k) : std::nullopt;
}

}  // namespace

void GameClip::open_game() {
  combos = 0;
  gamepaused = false;
  gamestoped = false;
  if (adventure()) {
    score = number_or(stage_.var("last_score"), 0);
    level = static_cast<int>(number_or(stage_.var("last_lev"), 1));
  } else {
    stage_.set_var("last_bombs", 0);
    level = 1;
  }
  b_last_score = score;
  aim_gun_now();
  level1();
}

void GameClip::level1() {
  snd("level_start");
  mouseDowned = false;
  next_lev = 300;
  level_complete = false;
  COLORS_COUNT = 8;
  FillOptions fill;
  if (adventure()) {
    time = number_or(stage_.var("last_time"), 96);
    const int lv = static_cast<int>(number_or(stage_.var("lv"), 1));
    const int slv = static_cast<int>(number_or(stage_.var("slv"), 1));
    fill.per_cell_readouts = true;
    fill.bomb_factor = factor(tuning(), "level_bombs_" + std::to_string(lv) + "_" + std::to_string(slv));
    fill.cages = true;
    lev_txt = std::to_string(lv);
    lev_txt += '-';
    lev_txt += std::to_string(slv);
  } else {
    time = 0;
    level = 1;
    score = 0;
    fill.bomb_factor = factor(tuning(), "level_bombs_1");
    lev_txt = std::to_string(level);
  }
  time_mc->set_marker(time);
  auto entry = fill_board(fill);
  if (adventure()) {
    stage_.set_var("prev_bombs", stage_.var("last_bombs"));
    stage_.set_var("prev_cages", stage_.var("last_cages"));
    stage_.set_var("last_bombs", 0);
    stage_.set_var("last_cages", 0);
  }
  if (Ball* loaded = gun_ball()) {
    loaded->goto_and_stop(random(COLORS_COUNT) + 1);
    loaded->start("new_ball");
  }
  next_ball->visible = false;
  next_ball->goto_and_stop(random(COLORS_COUNT) + 1);
  // The gun aims once the board is in, and the first pass follows (the start panel comes with
  // the flows).
  entry->on_motion_finished = [this] {
    install_aim();
    enter(kFrameResolve);
  };
}

}  // namespace orvik::game
