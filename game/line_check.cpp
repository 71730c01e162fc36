// Frame 5 (`check`): the line check over the 24 entry points, run three steps a tick in the
// background of the wait, with the hint it finds and the rescue of a loaded bug that has no
// match; the hint button; and the draw of the next bug with its announcement.
#include <algorithm>
#include <cmath>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/endless_rules.h"
#include "game/game_clip.h"
#include "game/hud.h"
#include "game/next_bug.h"
#include "runtime/stage.h"

namespace orvik::game {
namespace {

constexpr int kFinalStep = 4;  // `_k` of the rescue step; past it the check is over

int var_integer(const rt::Value& v, int fallback) {
  const double n = v.int_prefix();
  return std::isfinite(n) ? static_cast<int>(n) : fallback;
}

}  // namespace

void GameClip::enter_check() {
  start_check();
  draw_next_ball();
  enter(kFrameGun);
  fly_in_next_ball();
}

// ---- the line check --------------------------------------------------------------------------

void GameClip::start_check() {
  gun->on_mouse_down = nullptr;
  check_status = 0;
  _i = _j = _k = 0;
  rt::Handler steps = [this] {
    for (int n = 0; n < kChecksPerTick && _k <= kFinalStep; ++n) checkline();
  };
  if (adventure()) {
    on_enter_frame = std::move(steps);
  } else if (rt::Clip* tst = child_ptr("tst")) {
    tst->on_enter_frame = std::move(steps);
  }
}

void GameClip::checkline() {
  if (!gun->on_mouse_up || _k > kFinalStep) return;  // paused or shot: the check stands still
  if (_k < kFinalStep) {
    const EntryPoint e{static_cast<Side>(_k), _k < 2 ? _j : _i};
    const BoardView board = board_view();
    if (!game::line_locked(board, e)) {
      const int count = push_count(board.frame, e, gun_ball()->current_frame());
      const auto [i, j] = line_cell(e, 0);
      if (Ball* entry = bug_at(i, j)) {
        switch (e.side) {
          case Side::Left: entry->left_allowed = count; break;
          case Side::Right: entry->right_allowed = count; break;
          case Side::Top: entry->top_allowed = count; break;
          case Side::Bottom: entry->bottom_allowed = count; break;
        }
      }
      check_status += count;
      if (count != 0) {
        hintx = i;
        hinty = j;
        hintrot = hint_rotation(e.side);
        if (needhint) hint_btn_onRelease();
      }
    }
    int& line = _k < 2 ? _j : _i;
    if (++line == kBoardSize) {
      _i = _j = 0;
      ++_k;
    }
    return;
  }
  rescue_gun_ball();
  _k = kFinalStep + 1;
  if (adventure()) {
    on_enter_frame = nullptr;
  } else if (rt::Clip* tst = child_ptr("tst")) {
    tst->on_enter_frame = nullptr;
  }
}

// A plain or universal bug with no match anywhere becomes a strong bug, or at the higher levels,
// on the toss of a coin, a rainbow bug, so the player is never stuck.
void GameClip::rescue_gun_ball() {
  Ball* loaded = gun_ball();
  const int f = loaded->current_frame();
  if (check_status != 0 || !rescued_kind(f)) return;
  const int coin = rescue_tosses_coin(adventure(), level) ? random(2) : 1;
  loaded->goto_and_stop(rescue_frame(f, adventure(), level, coin));
  loaded->start("new_ball");
  announce_rescue();
}

// ---- the hint --------------------------------------------------------------------------------

void GameClip::hint_btn_onRelease() {
  if (current_frame() != kFrameGun) {
    needhint = true;  // shown, and charged, when the next check finds a match
    return;
  }
  if (!hintx || !hinty || !hintrot) return;
  time = adventure() ? time - kHintCost : std::max(0.0, time - kHintCost);
  time_mc->set_marker(time);
  auto arrow = std::make_shared<HintArrow>();
  arrow->x = kCellPitch * *hintx;
  arrow->y = kCellPitch * *hinty;
  arrow->rotation = *hintrot;
  arrow_mc = balls_cont->add_child(std::move(arrow), "arrow_mc", depth::kArrowDepth);
  needhint = false;
}

// ---- the next bug ----------------------------------------------------------------------------

std::string GameClip::level_key(const std::string& prefix) const {
  if (adventure()) {
    const int lv = var_integer(stage_.var("lv"), 1);
    const int slv = var_integer(stage_.var("slv"), 1);
    return prefix + "_" + std::to_string(lv) + "_" + std::to_string(slv);
  }
  return prefix + "_" + std::to_string(endless_row(level));
}

std::optional<double> GameClip::tuning_number(const std::string& key) const {
  const movie::TuningTable* table = tuning();
  if (!table) return std::nullopt;
  auto it = table->find(key);
  if (it == table->end()) return std::nullopt;
  return it->second.number();
}

void GameClip::draw_next_ball() {
  NextBugOdds odds;
  if (const movie::TuningTable* table = tuning()) {
    if (auto it = table->find(level_key("level_prob")); it != table->end()) {
      odds.has_row = true;
      odds.row = it->second.values;
    }
    auto unlock = [table](const char* key, double& out) {
      if (auto it = table->find(key); it != table->end()) out = it->second.number();
    };
    unlock("rainbow_lev", odds.rainbow_lev);
    unlock("universal_lev", odds.universal_lev);
    unlock("destroyer_lev", odds.destroyer_lev);
  }
  const NextBug next = draw_next_bug([this](int n) { return random(n); }, odds, level);
  next_ball->goto_and_stop(next.frame);
  const std::string text = bonus_text(next.kind, adventure());
  if (!text.empty()) {
    bonusbugtext_ = text;
    bonusbugtext->announce();
  }
}

}  // namespace orvik::game
