// Frame 6 (`gun`): the wait for the player's shot — the gun's handlers and the hint button
// armed, and the webs that may lock bugs meanwhile: a planned one when the player waits too long,
// unplanned ones at random.
#include <algorithm>

#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "runtime/stage.h"

namespace orvik::game {
namespace {

constexpr int kFirstPlannedLevel = 3;
constexpr int kFirstLevelTimer = 400;
constexpr int kMaxUnplannedCages = 3;
// Enough misses that a free bug is all but certain to have come up; then take the first one.
constexpr int kMaxMisses = 10000;

}  // namespace

void GameClip::enter_gun() {
  // The cascade is over, also when it ends the sub-level: the next board's first pass must not
  // announce this one's combo.
  combos = 0;
  b_last_score = score;
  // A bar filled during the turn ends the sub-level once the board has settled.
  if (level_complete) {
    finish_level();
    return;
  }
  install_wait_handlers();
  if (rt::Clip* hint = child_ptr("hint_btn")) {
    hint->on_press = [this] { snd("button_click"); };
    hint->on_release = [this] { hint_btn_onRelease(); };
  }
  if (!level_complete) install_web_timers();
  if (adventure()) start_drain();
}

void GameClip::install_web_timers() {
  cages = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const Ball* b = bug_at(i, j);
      if (b && b->cage() && b->cage()->caged()) ++cages;
    }
  }
  timer = -1;
  timer2 = kWebChanceTicks;
  arm_planned_web();
  if (rt::Clip* host = child_ptr("cages_tst")) host->on_enter_frame = [this] { web_tick(); };
}

// The planned web comes after 400 ticks at level 3 on a board without webs, and from level 4 on
// after 380 ticks, 20 fewer a level down to 140, on a board with at most one.
void GameClip::arm_planned_web() {
  if (level == kFirstPlannedLevel && cages == 0) {
    timer = kFirstLevelTimer;
  } else if (level > kFirstPlannedLevel && cages <= 1) {
    timer = 20 * std::max(7, 23 - level);
  }
}

void GameClip::web_tick() {
  if (current_frame() != kFrameGun || gamepaused) return;
  if (--timer2 == 0) {
    timer2 = kWebChanceTicks;
    const std::optional<double> w = tuning_number(level_key("level_web"));
    if (w && random(100) < *w * 100 && cages < kMaxUnplannedCages) add_web();
  }
  if (--timer == 0) {
    timer = -1;
    const std::optional<double> base = tuning_number("base_web");
    if (!base || random(100) < *base * 100) add_web();
  }
}

void GameClip::add_web() {
  ++cages;
  auto free = [this](int i, int j) {
    const Ball* b = bug_at(i, j);
    return b && !cell_caged(b);
  };
  Ball* target = nullptr;
  for (int miss = 0; !target && miss < kMaxMisses; ++miss) {
    const int i = random(kBoardSize);
    const int j = random(kBoardSize);
    if (free(i, j)) target = bug_at(i, j);
  }
  for (int k = 0; !target && k < kBoardSize * kBoardSize; ++k) {
    if (free(k / kBoardSize, k % kBoardSize)) target = bug_at(k / kBoardSize, k % kBoardSize);
  }
  if (target) lock_animated(*target);
  start_check();
  arm_planned_web();
}

}  // namespace orvik::game
