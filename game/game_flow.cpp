// The game clip's opening: the adventure's lives in adventure.cpp; the endless game's minimal
// form starts on its first board with the gun on the mouse's aim and resolves it once it is in.
#include <cmath>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/hud.h"

namespace orvik::game {
namespace {

std::optional<double> factor(const movie::TuningTable* table, const std::string& key) {
  if (!table) return std::nullopt;
  auto it = table->find(key);
  if (it == table->end()) return std::nullopt;
  const double k = it->second.number();
  return std::isfinite(k) ? std::optional<double>(k) : std::nullopt;
}

}  // namespace

void GameClip::open_game() {
  if (adventure()) {
    open_adventure();
    return;
  }
  combos = 0;
  gamepaused = false;
  gamestoped = false;
  stage_.set_var("last_bombs", 0);
  level = 1;
  b_last_score = score;
  aim_gun_now();
  level1();
}

void GameClip::level1() {
  if (adventure()) {
    adventure_level1();
    return;
  }
  snd("level_start");
  mouseDowned = false;
  next_lev = 300;
  level_complete = false;
  COLORS_COUNT = 8;
  FillOptions fill;
  time = 0;
  level = 1;
  score = 0;
  fill.bomb_factor = factor(tuning(), "level_bombs_1");
  lev_txt = std::to_string(level);
  time_mc->set_marker(time);
  auto entry = fill_board(fill);
  if (Ball* loaded = gun_ball()) {
    loaded->goto_and_stop(random(COLORS_COUNT) + 1);
    loaded->start("new_ball");
  }
  next_ball->visible = false;
  next_ball->goto_and_stop(random(COLORS_COUNT) + 1);
  // The gun aims once the board is in, and the first pass follows.
  entry->on_motion_finished = [this] {
    install_aim();
    enter(kFrameResolve);
  };
}

}  // namespace orvik::game
