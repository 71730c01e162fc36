// BoardBot: the player's choices, and the watch that holds the game to its promises.
#include "board_bot.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "game/adventure_map.h"
#include "game/ball_anim.h"
#include "game/board_text.h"
#include "game/bug_kind.h"
#include "game/hud.h"
#include "game/push_rules.h"
#include "runtime/stage.h"
#include "ui/button.h"

namespace orvik::play {
namespace {

using game::Ball;
using game::BallState;
using game::EntryPoint;
using game::GameClip;
using game::Side;

constexpr int kTurnLimit = 1500;  // ticks from a shot until the gun must be armed again (a minute)
constexpr int kIdleLimit = 3000;  // ticks in which a player finds nothing to do
constexpr int kAimLimit = 100;    // ticks for the gun to reach a line
constexpr int kCheckDone = 5;     // the line check's side counter past its final step
// Counts turns in a row that fired nothing, whether they swapped, waited or lost their aim; the
// seventh fails the run.
constexpr int kMaxSwapsInARow = 6;

// A stage point from which the gun aims at the line.
rt::Point aim_point(EntryPoint e) {
  // Lines are spaced like the cells, so this is the offset at which check_settled expects the bugs
  // of row or column e.line. The other coordinate depends only on the side.
  const double at = game::kCellPitch * e.line;
  switch (e.side) {
    case Side::Left: return {215, game::kBoardY + at};
    case Side::Right: return {790, game::kBoardY + at};
    case Side::Top: return {game::kBoardX + at, 20};
    case Side::Bottom: return {game::kBoardX + at, 570};
  }
  return {};
}

std::string line_name(EntryPoint e) {
  // Indexed by the value of Side, so the order here must match the enum's.
  static const char* const kSides[] = {"left", "right", "top", "bottom"};
  return std::string(kSides[static_cast<int>(e.side)]) + " " + std::to_string(e.line);
}

// Bugs in these states have given up their cell but may still be drawn on the board. check_settled
// lets them be and fails on other bugs outside the cells.
bool leaving(const Ball& b) {
  const BallState s = b.anim().state();
  return s == BallState::Chainblow || s == BallState::Blow || s == BallState::Dissappear;
}

bool board_kind(int f) { return (f >= 1 && f <= game::kUniversal) || game::is_bomb_frame(f); }
bool gun_kind(int f) { return f >= 1 && f <= game::kDestroyer; }

// The gun's bug `actual` is the bug `expected`, or what the line check's rescue makes of it.
bool same_or_rescued(int actual, int expected) {
  // For an expected plain 3, the gun may hold 3, 13 or the rainbow. A kind above kUniversal must
  // match exactly.
  return actual == expected ||
         (expected <= game::kUniversal && (actual == expected + 10 || actual == game::kRainbow));
}

}  // namespace

// The hook keeps a pointer to this bot, so the bot must stay where it is for as long as the player
// ticks. The choices draw on this one generator, so adding or moving a chance() call changes every
// later choice of a seed.
BoardBot::BoardBot(Player& player, uint64_t seed) : p_(player), rng_(seed) { p_.on_tick = [this] { watch(); }; }

// True when a player could shoot now. It waits for the line check to finish, since its rescue may
// still change the gun's bug. play uses this to start a turn and watch uses it to see that the
// last one is over.
bool BoardBot::armed(const GameClip& g) {
  return g.current_frame() == game::kFrameGun && g.gun->on_mouse_up && g.gun->visible && !g.reloading() &&
         !g.gamepaused && !g.gamestoped && g._k >= kCheckDone && !g.lesson_shown();
}

// ---- the watch -----------------------------------------------------------------------------------

void BoardBot::watch() {
  GameClip* g = p_.board_game();
  if (!g) {
    // Forgetting the game makes the next one start a fresh watch, even if it is created at the
    // same address.
    watched_game_ = nullptr;
    turn_pending_ = false;
    return;
  }
  const int frame = g->current_frame();
  if (g != watched_game_) {
    watched_game_ = g;
    // The score and frame start from the new game's own values, so its lower score is not taken
    // for a fall and its first frame not for a change.
    last_score_ = g->score;
    last_frame_ = frame;
    board_is_first_ = true;
    shot_on_board_ = false;
    turn_pending_ = false;
  }
  if (g->score < last_score_) {
    p_.fail("the score fell from " + rt::number_text(last_score_) + " to " + rt::number_text(g->score));
  }
  last_score_ = g->score;
  highest_level_ = std::max(highest_level_, g->level);
  // Written as a negated range so that a NaN fails too.
  if (!(g->time >= 0 && g->time <= game::kTimeFull)) p_.fail("the time bar left 0..192: " + rt::number_text(g->time));

  if (frame != last_frame_) {
    // Counted only on the tick the frame changes, so staying on the finished frame for many ticks
    // adds one.
    if (frame == game::kFrameLevelDone || frame == game::kFrameGameDone) ++sublevels_finished_;
    // A board made by the next level (not the first board of the game); its first pass may
    // already have run on this tick.
    if (last_frame_ == game::kFrameNextLevel) {
      board_is_first_ = false;
      shot_on_board_ = false;
    }
  }
  last_frame_ = frame;
  if (!board_is_first_ && !shot_on_board_ && g->combo->showing()) {
    p_.fail("a combo (" + g->combotext + ") was announced on a new board before its first shot");
  }

  if (turn_pending_) {
    // A finished level or game also ends the turn, since the gun is not armed on those frames.
    if (armed(*g) || frame == game::kFrameLevelDone || frame == game::kFrameNextLevel ||
        frame == game::kFrameGameOver || frame == game::kFrameGameDone) {
      turn_pending_ = false;
    } else if (p_.ticks() - fired_at_ > kTurnLimit) {
      std::ostringstream what;
      what << "the gun was not armed again " << kTurnLimit << " ticks after a shot (inaction " << g->inaction
           << ", reloading " << g->reloading() << ")\n" << game::board_text(*g);
      p_.fail(what.str());
    }
  }
}

// Must be called only while the gun is armed, as bugs in flight would break these rules. The first
// pass collects the cells' bugs, and the second looks for board bugs that are not among them.
void BoardBot::check_settled(GameClip& g) {
  std::set<const Ball*> in_cells;
  for (int i = 0; i < game::kBoardSize; ++i) {
    for (int j = 0; j < game::kBoardSize; ++j) {
      const Ball* b = g.bug_at(i, j);
      const std::string cell = "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
      // A failure throws, so b is set from here on.
      if (!b) p_.fail("a settled board has no bug in " + cell + "\n" + game::board_text(g));
      if (!board_kind(b->current_frame())) {
        p_.fail("a settled board holds kind " + std::to_string(b->current_frame()) + " in " + cell);
      }
      if (b->parent() != g.balls_cont) p_.fail("the bug of " + cell + " is not on the board");
      // The first index runs along x: the bug of (2, 3) belongs at two pitches across and three
      // down. The 0.01 allows for rounding after a slide.
      if (std::abs(b->x - game::kCellPitch * i) > 0.01 || std::abs(b->y - game::kCellPitch * j) > 0.01) {
        p_.fail("the bug of " + cell + " stands at (" + rt::number_text(b->x) + ", " + rt::number_text(b->y) + ")");
      }
      if (!in_cells.insert(b).second) p_.fail("one bug holds two cells, one of them " + cell);
    }
  }
  for (rt::Clip* c : g.balls_cont->children()) {
    const auto* b = dynamic_cast<const Ball*>(c);
    if (b && !in_cells.count(b) && !leaving(*b)) {
      p_.fail("a bug of kind " + std::to_string(b->current_frame()) + " lies on the board outside every cell");
    }
  }
  if (g.inaction != 0) p_.fail("the wait began with " + std::to_string(g.inaction) + " blasts still pending");
  if (!gun_kind(g.gun_ball()->current_frame())) {
    p_.fail("the gun holds kind " + std::to_string(g.gun_ball()->current_frame()));
  }
  // While the next bug is hidden, its kind is not checked.
  if (g.next_ball->visible && !gun_kind(g.next_ball->current_frame())) {
    p_.fail("the next bug is of kind " + std::to_string(g.next_ball->current_frame()));
  }
}

// ---- playing -------------------------------------------------------------------------------------

bool BoardBot::play(const std::function<bool()>& enough) {
  // Each pass does one thing, in order of what covers what: a lesson, a panel's button, the map,
  // then the gun. The game is fetched anew each time because an action may have ended it.
  ++games_;
  uint64_t idle_since = p_.ticks();
  int swaps_in_a_row = 0;
  while (true) {
    GameClip* g = p_.board_game();
    if (!g) return false;
    bool acted = false;
    if (g->lesson_shown()) {
      acted = dismiss_lesson(*g);
    } else if (rt::Clip* ok = g->panel_ok(); ok && Player::shown(ok)) {
      p_.click(*ok);
      acted = true;
    } else if (game::AdventureMap* map = g->map(); map && Player::shown(map->play_btn())) {
      // The comparison comes before the click, while the map still shows the values the game was
      // continued with.
      if (expect_resume_) check_resumed(*g);
      p_.click(*map->play_btn());
      acted = true;
    } else if (armed(*g)) {
      // Asked only with the gun armed, so a true result leaves the game at a settled wait, from
      // which it can be saved.
      if (enough()) return true;
      const int shots_before = shots_;
      acted = take_turn(*g);
      swaps_in_a_row = shots_ > shots_before ? 0 : swaps_in_a_row + 1;
      if (swaps_in_a_row > kMaxSwapsInARow) {
        p_.fail("neither the gun's bug nor the next one has a move\n" + game::board_text(*g));
      }
    }
    if (acted) {
      idle_since = p_.ticks();
    } else {
      // Any action restarts this count, so only an unbroken stretch of idle ticks fails.
      if (p_.ticks() - idle_since > kIdleLimit) {
        p_.fail("nothing for the player to do for " + std::to_string(kIdleLimit) + " ticks, on frame " +
                std::to_string(g->current_frame()));
      }
      p_.tick();
    }
  }
}

bool BoardBot::dismiss_lesson(GameClip& g) {
  rt::Clip* lesson = g.tutor.get();
  if (!lesson) return false;
  // Later lessons off first, then skip this one, as a player in a hurry does.
  if (!p_.stage().var("skiptutorial").is_true_flag()) {
    if (rt::Clip* box = lesson->child_ptr("show_tutor_checkbox"); box && Player::shown(box)) {
      if (rt::Clip* b = box->child_ptr("btn")) {
        p_.click(*b);
        return true;
      }
    }
  }
  if (rt::Clip* skip = lesson->child_ptr("skip_btn"); skip && Player::shown(skip)) {
    p_.click(*skip);
    return true;
  }
  return false;
}

std::optional<EntryPoint> BoardBot::choose_line(GameClip& g) {
  const game::BoardView board = g.board_view();
  const int f = g.gun_ball()->current_frame();
  const bool counts = f <= game::kUniversal;  // plain and universal bugs go only where a group forms
  std::vector<std::pair<int, EntryPoint>> open;
  for (const EntryPoint e : game::check_order()) {
    if (game::line_locked(board, e)) continue;
    // A special bug gets 1 for every open line, so none is preferred. Other bugs get the size of
    // their push, and lines with 0 are left out.
    const int n = counts ? game::push_count(board.frame, e, f) : 1;
    if (n > 0) open.emplace_back(n, e);
  }
  if (open.empty()) return std::nullopt;
  // Special bugs take a random line, others do so one time in six. Otherwise the largest push
  // wins, and the first in check order on a tie: counts 2, 4, 4 pick the second line.
  if (!counts || chance(6) == 0) return open[static_cast<size_t>(chance(static_cast<int>(open.size())))].second;
  return std::max_element(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; })
      ->second;
}

bool BoardBot::aim_and_click(GameClip& g, EntryPoint e) {
  const rt::Point at = aim_point(e);
  p_.game().move(at.x, at.y);
  const int frame = game::aim_frame(e);
  if (!p_.wait_for([&] { return g.dframe == frame && g.gun->ready_to_shoot && !g.reloading(); }, kAimLimit)) {
    if (g.current_frame() != game::kFrameGun || g.gamestoped) return false;  // the bar ran out meanwhile
    p_.fail("the gun never reached " + line_name(e));
  }
  // Read just before the click, because a web may have locked the line while the gun was turning.
  // A refusal is then correct.
  const bool locked_now = game::line_locked(g.board_view(), e);
  // Press and release are both queued before the tick, so one tick sees the whole click.
  p_.game().button(true);
  p_.game().button(false);
  p_.tick();
  // A shot shows as a hidden gun, a running reload or a changed frame, the last covering a level
  // that ends on this very tick.
  const bool fired = !g.gun->visible || g.current_frame() != game::kFrameGun || g.reloading();
  if (!fired && !locked_now && g.gun->on_mouse_up && !g.gamestoped) {
    p_.fail("a shot of kind " + std::to_string(g.gun_ball()->current_frame()) + " into " + line_name(e) +
            " was refused\n" + game::board_text(g));
  }
  return fired;
}

bool BoardBot::take_turn(GameClip& g) {
  // The result of a swap tried during the last reload can be judged only now that the gun is armed
  // again.
  if (reload_next_) {
    // The swap tried while the gun reloaded must have changed nothing.
    const int gun = g.gun_ball()->current_frame(), next = g.next_ball->current_frame();
    // With 3 carried into the gun and 5 drawn, gun 3 with next 5 passes, and so does 5 with 3. In
    // either order the gun's bug may have been changed by the rescue, so 13 with 5 passes too.
    const bool as_drawn = same_or_rescued(gun, reload_loaded_) && next == *reload_next_;
    const bool swapped_after = same_or_rescued(gun, *reload_next_) && next == reload_loaded_;
    if (!as_drawn && !swapped_after) {
      p_.fail("after a swap tried during the reload the gun holds " + std::to_string(gun) + " and the next bug is " +
              std::to_string(next) + "; the reload carried " + std::to_string(reload_loaded_) + " and " +
              std::to_string(*reload_next_) + " was drawn");
    }
    reload_next_.reset();
  }
  check_settled(g);

  if (g.next_ball->visible && chance(12) == 0) {
    swap(g);
    return true;
  }
  if (g.level >= 3 && chance(40) == 0) {
    wait_for_webs(g);
    return true;
  }
  if (chance(25) == 0 && g.time >= 45) ask_hint(g);
  // Asking for a hint lets ticks pass, and the gun may have been disarmed meanwhile. The turn then
  // ends without a shot.
  if (!armed(g)) return true;

  const std::optional<EntryPoint> e = choose_line(g);
  if (!e) {
    // No move for this bug: the next one has one (the line check made sure the gun had).
    if (g.next_ball->visible) swap(g);
    return g.next_ball->visible;
  }
  // Read before the shot, because the reload moves this bug into the gun and draws another in its
  // place.
  const int next_before = g.next_ball->current_frame();
  if (!aim_and_click(g, *e)) return true;
  ++shots_;
  shot_on_board_ = true;
  // From here watch expects the gun back within kTurnLimit ticks.
  turn_pending_ = true;
  fired_at_ = p_.ticks();

  if (chance(3) == 0) {
    // A swap while the reload still runs: wait until a new next bug shows meanwhile (a shot
    // that blew nothing) and right-click then.
    p_.wait_for([&] { return !g.reloading() || g.next_ball->visible; }, game::kFlyTicks + 2);
    // The wait may also end with the reload over or run out of time, so both conditions are tested
    // again before the swap is tried.
    if (g.reloading() && g.next_ball->visible) {
      reload_loaded_ = next_before;
      reload_next_ = g.next_ball->current_frame();
      p_.game().right_button(true);
      p_.game().right_button(false);
      p_.tick();
    }
  }
  return true;
}

void BoardBot::swap(GameClip& g) {
  const int gun = g.gun_ball()->current_frame(), next = g.next_ball->current_frame();
  p_.game().right_button(true);
  p_.game().right_button(false);
  p_.tick();
  // Here the exchange must be exact: unlike after a reload, no rescued kind is accepted.
  if (g.gun_ball()->current_frame() != next || g.next_ball->current_frame() != gun) {
    p_.fail("a swap of " + std::to_string(gun) + " and " + std::to_string(next) + " gave " +
            std::to_string(g.gun_ball()->current_frame()) + " and " + std::to_string(g.next_ball->current_frame()));
  }
}

void BoardBot::ask_hint(GameClip& g) {
  // The hint and the time are read before the click, as the click changes them. Without a known
  // hint, nothing is expected of it.
  const bool known = g.hintx.has_value();
  const double before = g.time;
  p_.click("game.hint_btn");
  if (!known) return;
  if (!g.arrow_mc) p_.fail("a hint was paid for but no arrow shows");
  // The bar also runs down by itself, so it must have lost at least the cost; the 1e-9 absorbs
  // rounding.
  if (!(g.time <= before - game::kHintCost + 1e-9)) p_.fail("a hint cost nothing");
}

void BoardBot::wait_for_webs(GameClip& g) {
  // Enough for the planned web, if the bar can pay for the wait.
  const int wait = g.timer > 0 ? g.timer + 5 : 200;
  // An adventure must keep 40 on the bar. With time 100 and a wait of 300, a tick of 0.1 leaves 70
  // and the bot waits; 0.25 would leave 25 and it does not.
  if (g.adventure() && g.time - wait * g.tick < 40) return;
  for (int k = 0; k < wait && g.current_frame() == game::kFrameGun && !g.gamestoped; ++k) p_.tick();
}

// ---- saving and going on -------------------------------------------------------------------------

void BoardBot::save_and_continue() {
  const auto sent = p_.save_from_pause_menu();
  Saved saved{Player::argument_of(sent, "setLevel"), Player::argument_of(sent, "setTime"),
              Player::argument_of(sent, "setGameScore")};
  if (saved.level.empty() || saved.time.empty() || saved.score.empty()) p_.fail("the save sent no game");
  // The values are kept only if the game can be continued. A refusal is accepted for a score of 0
  // and answered with a new game.
  if (p_.start_adventure(true)) {
    expect_resume_ = saved;
    ++resumes_;
  } else if (rt::Value(saved.score).int_prefix() != 0) {
    p_.fail("a game saved with score " + saved.score + " cannot be continued");
  } else {
    p_.start_adventure(false);
  }
}

void BoardBot::check_resumed(GameClip& g) {
  // Taken out before comparing, so each save is checked once.
  const Saved want = *expect_resume_;
  expect_resume_.reset();
  auto integer = [](const std::string& s) { return rt::Value(s).int_prefix(); };
  // Only the whole part of a saved value counts: a saved time of "120.5" must continue as exactly
  // 120.
  if (g.level != integer(want.level) || g.time != integer(want.time) || g.score != integer(want.score)) {
    std::ostringstream what;
    what << "saved level " << want.level << ", time " << want.time << ", score " << want.score
         << "; continued with level " << g.level << ", time " << g.time << ", score " << g.score;
    p_.fail(what.str());
  }
}

void BoardBot::play_adventures(int sublevels, int save_every) {
  int saved_at = 0;
  while (true) {
    // A game saved and continued is still on the stage; after a game over a new one starts.
    if (!p_.board_game()) p_.start_adventure(false);
    // The counts run over all games of the bot. If a save falls due just as a game is lost, the
    // next game is saved at its first wait, possibly with score 0.
    const bool on = play([&] {
      return sublevels_finished_ >= sublevels || (save_every > 0 && sublevels_finished_ - saved_at >= save_every);
    });
    // Tested before saving, so reaching the goal ends the run even if a save is due or the game
    // was just lost.
    if (sublevels_finished_ >= sublevels) return;
    if (on) {
      saved_at = sublevels_finished_;
      save_and_continue();
    }
  }
}

void BoardBot::play_endless(int levels) {
  p_.start_endless();
  // The goal counts from the level the game starts on, whatever that is.
  const int goal = p_.board_game()->level + levels;
  if (!play([&] { return p_.board_game()->level >= goal; })) p_.fail("the endless game ended by itself");
  // Read before the save, which leaves the game through the pause menu.
  const std::string score = rt::number_text(p_.board_game()->score);
  if (Player::argument_of(p_.save_from_pause_menu(), "saveScore") != score) {
    p_.fail("the endless game's save did not send its score " + score);
  }
}

}  // namespace orvik::play
