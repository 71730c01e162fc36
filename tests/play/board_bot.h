// BoardBot: plays the board games through the menus as a simple player does — it reads the board,
// shoots where a group forms (or anywhere a special bug may go), swaps now and then, also while
// the gun reloads, asks for a hint now and then and sometimes waits for the webs — and holds the
// game to its promises at every step:
// - once a shot is fired, the gun is armed again (or the sub-level or the game ends) in time;
// - every settled board holds 36 bugs of board kinds, each in its own cell, and every other bug
//   on the board is on its way out (bursting, exploding or falling away): none lost or doubled;
// - the score never falls during a game, the time bar stays within 0 to 192;
// - a swap exchanges the two bugs, and one tried while the gun reloads changes nothing;
// - a board after the first announces no combo before its first shot;
// - a game saved from the pause menu continues with the sub-level, score and time it saved.
// A broken promise throws a PlayFailure naming the seed and the tick.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "player.h"

namespace orvik::play {

class BoardBot {
 public:
  BoardBot(Player& player, uint64_t seed);

  // Plays adventures from 1-1 until `sublevels` sub-levels were finished, starting anew after
  // each game over and, every `save_every` sub-levels, saving from the pause menu and going on
  // with the saved game.
  void play_adventures(int sublevels, int save_every);
  // Plays an endless game `levels` levels up, then saves it from the pause menu.
  void play_endless(int levels);

  // Plays the game on the stage until it ends (false) or until `enough` holds at a wait (true,
  // the game still on).
  bool play(const std::function<bool()>& enough);

  int sublevels_finished() const { return sublevels_finished_; }
  int resumes() const { return resumes_; }
  int highest_level() const { return highest_level_; }
  int shots() const { return shots_; }
  int games() const { return games_; }

 private:
  // What a person does next, if anything: true when something was done.
  bool dismiss_lesson(game::GameClip& g);
  bool take_turn(game::GameClip& g);
  std::optional<game::EntryPoint> choose_line(game::GameClip& g);
  bool aim_and_click(game::GameClip& g, game::EntryPoint e);
  void swap(game::GameClip& g);
  void ask_hint(game::GameClip& g);
  void wait_for_webs(game::GameClip& g);
  // Saves from the pause menu and continues the saved game (a new one when it cannot be).
  void save_and_continue();
  // The continued game's map shows what the save sent.
  void check_resumed(game::GameClip& g);

  // The watch that runs every tick, and the checks of a settled board.
  void watch();
  void check_settled(game::GameClip& g);
  static bool armed(const game::GameClip& g);

  int chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Player& p_;
  std::mt19937_64 rng_;
  int sublevels_finished_ = 0, shots_ = 0, games_ = 0, resumes_ = 0, highest_level_ = 0;
  // Watch state.
  const void* watched_game_ = nullptr;
  double last_score_ = 0;
  int last_frame_ = 0;
  bool board_is_first_ = true;   // the first board of a game may hold ready groups
  bool shot_on_board_ = false;   // a shot was fired on this board
  bool turn_pending_ = false;    // a shot was fired and its turn has not come back yet
  uint64_t fired_at_ = 0;
  uint64_t idle_since_ = 0;      // the last tick the bot found something to do
  // A swap tried while the gun reloads: the bugs the turn must end with.
  std::optional<int> reload_next_;  // the next bug drawn while the reload ran
  int reload_loaded_ = 0;           // the next bug the reload carries into the gun
  // What the last save sent, until the continued game shows it.
  struct Saved {
    std::string level, time, score;
  };
  std::optional<Saved> expect_resume_;
};

}  // namespace orvik::play
