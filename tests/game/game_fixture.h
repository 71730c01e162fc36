// A game clip on a headless stage, waiting on frame 6 over a board set from text, with the
// sounds it requests recorded, and a hand on the mouse to aim and shoot with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/adventure_map.h"
#include "game/ball_anim.h"
#include "game/board_text.h"
#include "game/game_clip.h"
#include "game/gun_rules.h"
#include "movie/root/tuning.h"
#include "runtime/stage.h"

namespace orvik::game::fixture {

// Board text written freely (any spacing) in the form board_text() prints.
// Boards several tests play on. Colour (i + 2j) % 6 + 1 leaves no two neighbours alike, so
// 7 and 8 are free to plant.
inline constexpr const char* kQuiet =
    "1 2 3 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 2 3 4 "
    "1 2 3 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 2 3 4";

// Two 7s stand below column 2; pushing row 0 from the left brings the 7 of (1, 0) over them.
// With an 8 loaded, left row 0, top column 1 and bottom column 2 give a match, in that order.
inline constexpr const char* kSevens =
    "1 7 3 4 5 6 "
    "3 4 7 6 1 2 "
    "5 6 7 2 3 4 "
    "1 2 3 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 2 3 4";

// A pair of 8s at the bottom left and a pair of 7s above the corner.
inline constexpr const char* kPairs =
    "1 2 3 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 2 3 4 "
    "7 2 3 4 5 6 "
    "7 4 5 6 1 2 "
    "8 8 1 2 3 4";

inline std::string layout(const std::string& text) {
  std::vector<std::string> cells;
  std::string tok;
  for (char ch : text + " ") {
    if (ch == ' ' || ch == '\n') {
      if (!tok.empty()) cells.push_back(tok);
      tok.clear();
    } else {
      tok += ch;
    }
  }
  std::string out;
  for (size_t k = 0; k < cells.size(); ++k) out += cells[k] + (k % kBoardSize == kBoardSize - 1 ? "\n" : " ");
  return out;
}

// A click of the left button at a stage point, handled on the next tick.
inline void click(rt::Stage& stage, double x, double y) {
  stage.push_input(rt::InputEvent::move(x, y));
  stage.push_input(rt::InputEvent::down(x, y));
  stage.push_input(rt::InputEvent::up(x, y));
  stage.tick();
}
// Stage points of the map's play button and of a panel's OK.
inline constexpr rt::Point kPlayButton{400, 570};
inline constexpr rt::Point kPanelOk{400, 375};

// Plays a new adventure's opening as the player does with the lessons off: the first map's play
// button, then the start panel's OK once the board is in. False if either never came.
inline bool open_adventure(rt::Stage& stage, GameClip& game) {
  stage.set_var("skiptutorial", true);
  if (!game.map() || !game.map()->visible) return false;
  click(stage, kPlayButton.x, kPlayButton.y);
  for (int k = 0; k < 100 && !game.panel_ok(); ++k) stage.tick();
  if (!game.panel_ok()) return false;
  click(stage, kPanelOk.x, kPanelOk.y);
  return true;
}

// Starts a new endless game as the player does with the lessons off (set `skiptutorial` before
// the clip is attached): the start panel's OK once the first board is in. False if it never came.
inline bool open_endless(rt::Stage& stage, GameClip& game) {
  for (int k = 0; k < 100 && !game.panel_ok(); ++k) stage.tick();
  if (!game.panel_ok()) return false;
  click(stage, kPanelOk.x, kPanelOk.y);
  return true;
}

// A game clip attached as the root attaches it, with its sounds and music recorded and a table
// of its own. Set the root variables the opening reads before calling `attach`.
struct AttachedGame {
  rt::Stage stage;
  GameClip* game = nullptr;
  std::vector<std::string> sounds, music;

  void attach(Mode mode, const movie::TuningTable& table) {
    auto clip = mode == Mode::Adventure ? make_adventure_clip(stage) : make_endless_clip(stage);
    game = static_cast<GameClip*>(clip.get());
    game->sound_sink = [this](const std::string& s) { sounds.push_back(s); };
    game->sound_stop_sink = [](const std::string&) {};
    game->music_sink = [this](const std::string& m) { music.push_back(m); };
    game->tuning_table = table;
    stage.root().add_child(clip, "game", 10);
  }
  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
  // Ticks until `done` holds (checked before each tick); the ticks taken, or -1 past `limit`.
  int tick_until(const std::function<bool()>& done, int limit = 600) {
    for (int k = 0; k <= limit; ++k) {
      if (done()) return k;
      stage.tick();
    }
    return -1;
  }
};

struct GameOnStage {
  rt::Stage stage;
  GameClip* game = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> stopped;

  explicit GameOnStage(Mode mode, const std::string& board = {}) {
    auto clip = std::make_shared<GameClip>(stage, mode);
    clip->sound_sink = [this](const std::string& s) { sounds.push_back(s); };
    clip->sound_stop_sink = [this](const std::string& s) { stopped.push_back(s); };
    // Start on frame 6, past the opening, as a game waiting for the shot.
    clip->goto_and_stop(kFrameGun);
    game = clip.get();
    stage.root().add_child(std::move(clip), "game", 10);
    game->balls_cont->y = kBoardY;
    game->next_lev = 400;
    // Mid sub-level, with the drain standing still (tick 0) unless a test sets it.
    game->time = 96;
    if (!board.empty()) set_board(*game, board);
  }

  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
  // Ticks until `done` holds (checked before each tick); the ticks taken, or -1 past `limit`.
  int tick_until(const std::function<bool()>& done, int limit = 400) {
    for (int k = 0; k <= limit; ++k) {
      if (done()) return k;
      stage.tick();
    }
    return -1;
  }
  // One resolution pass, entered as the game enters it.
  void start_pass() {
    stage.run_script([this] { game->goto_and_stop(kFrameResolve); });
  }
  int on_frame() const { return game->current_frame(); }
  int count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
  int count_prefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
  std::string board() const { return board_text(*game); }

  // ---- the gun ----
  // A stage point from which the gun aims at the line.
  static rt::Point point_for(EntryPoint e) {
    const double at = 60.0 * e.line;
    switch (e.side) {
      case Side::Left: return {215, kBoardY + at};
      case Side::Right: return {790, kBoardY + at};
      case Side::Top: return {kBoardX + at, 20};
      case Side::Bottom: return {kBoardX + at, 570};
    }
    return {};
  }
  // Where the mouse will be once the queued events are handled.
  rt::Point hand;
  void move_to(rt::Point p) {
    hand = p;
    stage.push_input(rt::InputEvent::move(p.x, p.y));
  }
  void press() { stage.push_input(rt::InputEvent::down(hand.x, hand.y)); }
  void release() { stage.push_input(rt::InputEvent::up(hand.x, hand.y)); }
  // Loads the gun and the next bug and lets the gun aim.
  void arm(int loaded, int next = 1) {
    stage.run_script([&] {
      game->gun_ball()->goto_and_stop(loaded);
      game->gun_ball()->start("new_ball");
      game->next_ball->goto_and_stop(next);
      game->install_aim();
    });
  }
  // Moves the mouse onto the line and waits until the gun stands ready there.
  void aim(EntryPoint e) {
    move_to(point_for(e));
    tick();
    ASSERT_GE(tick_until([&] { return game->gun->ready_to_shoot; }, 40), 0);
  }
  // A press and a release in one tick.
  void click() {
    press();
    release();
    tick();
  }
  bool fired() const { return count_prefix("bugs_hit_") + count("rainbow_fly") > 0; }
};

}  // namespace orvik::game::fixture
