// ScriptedLesson: a lesson whose player's board `bc` accepts only the demonstrated moves, in
// order, and answers each with the same animation the demonstration board plays. Either the
// demonstration cycles through all its moves again and again while the player repeats them, or
// (the logic lesson) the two take turns: the pointer shows a move, the player repeats it, the
// pointer shows the next.
#pragma once

#include <string>
#include <vector>

#include "lessons/lesson.h"

namespace orvik::lessons {

struct ScriptedDef {
  std::string linkage{};
  LessonInfo info{};
  // The moves, in order; each one's bug is what the guns hold for it.
  std::vector<Move> moves{};
  bool take_turns = false;
};

class ScriptedLesson : public Lesson {
 public:
  explicit ScriptedLesson(const ScriptedDef& def);

  LessonBoard* bc = nullptr;  // the player's board
  // The logic lesson: the row of the move last demonstrated and not yet repeated (-1: none).
  int line = -1;
  const std::vector<Move>& moves() const { return moves_; }
  // How many moves the player has had accepted.
  int accepted() const { return next_; }
  // The release of the player's gun (`gun._onMouseUp`): plays the move if it is the one to
  // repeat, else does nothing.
  void _onMouseUp();

 protected:
  void set_up() override;
  void halt_demo() override;
  void restart_demo() override;

 private:
  void start_cycle();
  void demo_move(int k);
  void demo_played(int k);
  void player_played(int k);
  void load(LessonGun& g, int k);

  std::vector<Move> moves_;
  bool take_turns_;
  int next_ = 0;
};

}  // namespace orvik::lessons
