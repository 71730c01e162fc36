// PlayerBoard: the playable lessons' board `balls_cont` — a small board of bug clips on which the
// board game's rules play (game::BugBoard: passes, bombs, falls, refill and shots), stepping
// through the states of its lesson; its per-tick handler draws the player's aim outline.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/bug_board.h"
#include "runtime/clip.h"

namespace orvik::lessons {

class PlayerBoard : public rt::Clip, public game::BugBoard {
 public:
  // An n-by-n board whose states of play are the frames of `lesson`; `chain_bomb` is the sound of
  // a bomb set off by another.
  PlayerBoard(rt::Clip& lesson, int n, std::string chain_bomb);

  // Puts in the start bugs (colour frames row by row from the top, each from the left), each
  // turned by random(4) × 90° and still.
  void fill(const std::vector<int>& start);

 protected:
  rt::Clip& container() override { return *this; }
  rt::Clip& state_clip() override { return lesson_; }
  void snd(const std::string& name) override;
  int random(int n) override;
  void run_shot_ticks(std::function<bool(int)> step) override;
  std::string chain_bomb_sound(int) const override { return chain_bomb_; }

 private:
  rt::Clip& lesson_;
  std::string chain_bomb_;
};

}  // namespace orvik::lessons
