// Match resolution: the check of the board, a pass's blows, new bombs and the destroyer's colour
// clear and the bombs' chain of blasts on any board; the game's scoring with its time gain, and
// its combo announcement.
#include <algorithm>

#include "game/ball_anim.h"
#include "game/bug_board.h"
#include "game/bug_kind.h"
#include "game/callouts.h"
#include "game/game_clip.h"
#include "game/hud.h"
#include "game/match.h"
#include "runtime/translate.h"

namespace orvik::game {
namespace {

constexpr int kLastBombSound = 5;

}  // namespace

int BugBoard::check_balls(bool total) {
  ok = 0;
  ball = {};
  // A smaller board lies in the top-left corner of the search's grid; the rest reads as empty.
  MatchBoard board;
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) board.frame[i][j] = frame_at(i, j);
  }
  ok = find_groups(board);
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      Ball* b = bug_at(i, j);
      if (!b) continue;
      const MatchMarks& mk = board.marks[i][j];
      b->clear_marks();
      b->c = mk.c;
      for (int n = 1; n <= 8; ++n) b->c_mark(n) = mk.c_colour[n];
      b->r = mk.r;
      b->_bomb = mk._bomb;
      b->morph = mk.morph;
    }
  }
  inaction = 0;
  _sc = 1;
  if (total) resolve();
  return ok;
}

bool BugBoard::cleared_by_destroyer(int frame_number) const {
  // The destroyer that landed on a universal bug keeps its own frame and goes with that colour.
  return bonus20 && (colour_digit(frame_number) == *bonus20 || frame_number == kDestroyer);
}

void BugBoard::resolve() {
  blow = false;
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      Ball* b = bug_at(i, j);
      if (!b) continue;
      const bool cleared = cleared_by_destroyer(b->current_frame());
      if (cleared) {
        snd("destroyer_blow");
        snd("pop");
      }
      if (b->r <= 2 && !cleared) continue;
      if (b->bomb) {
        blow = true;
        snd("bomb_1");
        snd("pop");
        explode(*b, i, j, 2);
      } else if (b->_bomb && b->r >= 4) {
        add_score(_sc);
        scored(*b);
        _sc += 1;
        b->bomb = true;
        open_cage(*b);
        if (bomb_gathers_first()) {
          if (b->morph) b->goto_and_stop(b->morph);
          b->showbomb = true;
          b->start("chainblow");
        } else {
          b->goto_and_stop((b->morph ? b->morph : colour_digit(b->current_frame())) + kBombOffset);
          b->start("appear");
        }
      } else {
        add_score(_sc);
        scored(*b);
        _sc += 1;
        b->start("chainblow");
        snd("pop");
        snd("chainblow_" + std::to_string(1 + random(3)));
        ball = b->ref();
      }
    }
  }
  bonus20.reset();

  if (!blow) {
    if (Ball* last = ball.as<Ball>()) {
      rt::ClipRef self = ball;
      last->onChainblowComplete = [this, self] {
        go_falls();
        if (Ball* b = self.as<Ball>()) b->onChainblowComplete = nullptr;
      };
    } else {
      go(kFrameCheck);
    }
  }

  if (ok == 0) bombexplode = false;
  pass_ended();
}

// A bomb starts to explode: it leaves its cell at once and its blast comes when its blow ends.
void BugBoard::explode(Ball& bomb, int i, int j, int det) {
  ++inaction;
  bombexplode = true;
  bomb.i = i;
  bomb.j = j;
  bomb.det = det;
  rt::ClipRef self = bomb.ref();
  bomb.onBlowComplete = [this, self] { blast(self); };
  bomb.start("blow");
  set_cell(i, j, rt::ClipRef());
}

void BugBoard::blast(const rt::ClipRef& bomb_ref) {
  Ball* bomb = bomb_ref.as<Ball>();
  if (!bomb || stopped()) return;
  // Bugs of the same pass that finish on this very tick are gone before the blast looks.
  settle_board();
  add_score(_sc);
  scored(*bomb);
  _sc += 1;
  --inaction;
  bomb->_ball = {};
  bomb->blow = false;
  bomb->clear = true;
  for (int a = -1; a <= 1; ++a) {
    for (int b = -1; b <= 1; ++b) {
      const int vi = bomb->i + a, vj = bomb->j + b;
      if (Ball* victim = bug_at(vi, vj)) {
        bomb->clear = false;
        if (victim->bomb && !victim->exploding()) {
          bomb->blow = true;
          snd(chain_bomb_sound(bomb->det));
          snd("pop");
          explode(*victim, vi, vj, std::min(kLastBombSound, bomb->det + 1));
        } else {
          add_score(_sc);
          scored(*victim);
          _sc += 1;
          victim->start("chainblow");
          bomb->_ball = victim->ref();
          snd("chainblow_" + std::to_string(1 + random(3)));
          snd("pop");
        }
      }
      set_cell(vi, vj, rt::ClipRef());
    }
  }
  if (bomb->blow) return;  // the bomb it set off carries the chain on
  if (Ball* last = bomb->_ball.as<Ball>()) {
    ++inaction;
    rt::ClipRef self = bomb->_ball;
    last->onChainblowComplete = [this, self] {
      if (!stopped()) {
        --inaction;
        if (inaction == 0) go_falls();
      }
      if (Ball* b = self.as<Ball>()) b->onChainblowComplete = nullptr;
    };
  } else if (inaction == 0) {
    go_falls();
  }
}

// ---- the game's side of a pass -----------------------------------------------------------------

void GameClip::add_score(double sco) {
  score += sco;
  pass_points_ += sco;
  if (bombexplode) sco /= 2;
  time = std::min(kTimeFull, time + 1.3 * sco / next_lev * kTimeFull);
  time_mc->set_marker(time);
  if (time >= kTimeFull) level_complete = true;
}


// ---- the points where they are earned -----------------------------------------------------------

void GameClip::begin_pass_points() {
  pass_points_ = 0;
  pass_sum_x_ = pass_sum_y_ = 0;
  pass_bugs_ = 0;
  pass_popup_ = {};  // the last pass's "+N" rises on by itself
}

// Every destroyed bug of a pass adds its points to one "+N", which rises from the middle of the
// pass's bugs; a bomb's blast, which comes later in the same pass, raises the same total.
void GameClip::scored(const Ball& bug) {
  pass_sum_x_ += balls_cont->x + bug.x;
  pass_sum_y_ += balls_cont->y + bug.y;
  ++pass_bugs_;
  auto* popup = pass_popup_.as<PointsPopup>();
  if (!popup) {
    rt::Clip* layer = child_ptr("points");
    if (!layer) layer = create<rt::Clip>("points", depth::kPoints);
    const int d = layer->next_highest_depth();
    popup = layer->create<PointsPopup>("plus" + std::to_string(d), d);
    pass_popup_ = popup->ref();
  }
  popup->show(pass_points_, pass_sum_x_ / pass_bugs_, pass_sum_y_ / pass_bugs_ - 10);
}

void GameClip::pass_ended() {
  if (ok > 0) {
    ++combos;
  } else if (combos > 1) {
    combotext = rt::tr("{n} X КОМБО", {{"n", std::to_string(combos)}});
    comboscore = rt::number_text(score - b_last_score);
    combo->announce();
    snd("combo_" + std::to_string(1 + random(3)));
  }
}

}  // namespace orvik::game
