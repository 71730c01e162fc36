// PlayableLesson: a lesson whose player's board `balls_cont` plays the board game's rules with
// the lesson's bonus bug (strong, rainbow or destroyer): the player shoots it into any line,
// the board resolves, falls and refills as in the game, and the lesson ends once three shots
// have been played out. The demonstration board shows one such shot over and over.
//
// Frames: 1 set-up; 2 the resolution pass; 3 `falls`; 4 the refill; 5 `check`; 6 `gun`, the wait
// for a shot; 7 the closing panel; 8 leaving.
#pragma once

#include <string>

#include "lessons/lesson.h"
#include "lessons/player_board.h"

namespace orvik::lessons {

enum class BonusBug { Strong, Rainbow, Destroyer };

struct PlayableDef {
  std::string linkage{};
  BonusBug bug = BonusBug::Strong;
  std::string text{}, end_text{};
  std::string title{};  // set: the lesson opens paused under this title
  // The sound of a bomb set off by another bomb on the player's board.
  std::string chain_bomb{};
  // The demonstration's shot (a strong bug's colour is the demonstration gun's).
  Move demo{};
};

// The shots a lesson asks for.
inline constexpr int kLessonShots = 3;

class PlayableLesson : public Lesson {
 public:
  explicit PlayableLesson(const PlayableDef& def);

  PlayerBoard* balls_cont = nullptr;
  // Times the lesson has reached its `gun` state: the start, then once after each shot (the
  // counter `__t`; C++ reserves names holding "__").
  int shots_t = 0;
  // The button is held since a press on the armed player's gun.
  bool mouseDowned = false;
  BonusBug bug() const { return def_.bug; }

  // The player's gun's press and release handlers, armed in the `gun` state.
  void _onMouseDown();
  void _onMouseUp();

 protected:
  void set_up() override;
  void halt_demo() override;
  void restart_demo() override;

 private:
  bool strong() const { return def_.bug == BonusBug::Strong; }
  int random(int n);
  void enter_gun();
  void aim_tick();
  void press_gauge();
  void fire(EntryPoint e);
  void start_cycle();
  void demo_move();
  void demo_tick(int tick);

  PlayableDef def_;
};

}  // namespace orvik::lessons
