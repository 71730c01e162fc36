// ScriptedLesson: the demonstration's cycle and the player's moves.
#include "lessons/scripted_lesson.h"

#include "game/bug_kind.h"

namespace orvik::lessons {
namespace {

constexpr int kPlayerBoardDepth = 11;

std::vector<EntryPoint> entry_points(const std::vector<Move>& moves) {
  std::vector<EntryPoint> out;
  for (const Move& m : moves) out.push_back(m.at);
  return out;
}

LessonInfo with_demo(LessonInfo info, const std::vector<Move>& moves) {
  info.demo = entry_points(moves);
  if (!moves.empty()) info.loaded_bug = moves.front().bug;
  return info;
}

}  // namespace

ScriptedLesson::ScriptedLesson(const ScriptedDef& def)
    : Lesson(with_demo(def.info, def.moves)), moves_(def.moves), take_turns_(def.take_turns) {
  bc = create<LessonBoard>("bc", kPlayerBoardDepth, info().n, info().start);
  bc->x = player_board_x(info().n);
  mask_board(*bc, true);
  outline_holder = &bc->outline();
  pointer->on_move = [this](int k) { demo_move(k); };
  pointer->on_halt = [this](int) { gun2->visible = false; };
}

void ScriptedLesson::set_up() {
  Lesson::set_up();
  bc->rebuild();
  // The demonstration gun follows the scripted pointer, which stands on the lesson's origin as
  // the demonstration board does.
  gun2->on_enter_frame = [this] { gun2->aim(pointer->tip()); };
  // The player's gun aims from the start and takes releases; it has no press handler, so a held
  // button changes nothing.
  gun->on_enter_frame = [this] { gun->aim(gun->mouse()); };
  gun->on_mouse_up = [this] { _onMouseUp(); };
  bc->outline().on_enter_frame = [this] {
    bc->draw_outline(aim_at(bc->mouse(), bc->size()).at, game::line_colour(game::colour_digit(gun->ball()->current_frame())));
  };
  start_cycle();
}

void ScriptedLesson::load(LessonGun& g, int k) {
  if (k < static_cast<int>(moves_.size())) g.ball()->goto_and_stop(moves_[static_cast<size_t>(k)].bug);
}

// ---- the demonstration -------------------------------------------------------------------------

void ScriptedLesson::start_cycle() {
  bc2->rebuild();
  load(*gun2, 0);
  gun2->visible = true;
  pointer->restart();
}

void ScriptedLesson::demo_move(int k) {
  if (take_turns_) line = moves_[static_cast<size_t>(k)].at.line;
  bc2->play(moves_[static_cast<size_t>(k)], [this, k] { demo_played(k); });
}

void ScriptedLesson::demo_played(int k) {
  const bool last = k + 1 == static_cast<int>(moves_.size());
  if (last && !take_turns_) {
    start_cycle();
    return;
  }
  load(*gun2, k + 1);
  gun2->visible = true;
  // Cycling lessons show their next move at once; in turns the player's move comes first.
  if (!take_turns_) pointer->go_on();
}

void ScriptedLesson::halt_demo() {
  if (take_turns_) return;  // the logic lesson's demonstration never halts
  pointer->halt();
  bc2->halt();
}

void ScriptedLesson::restart_demo() {
  if (!take_turns_) start_cycle();
}

// ---- the player's moves ------------------------------------------------------------------------

void ScriptedLesson::_onMouseUp() {
  if (next_ >= static_cast<int>(moves_.size())) return;  // every move is done
  const Move& m = moves_[static_cast<size_t>(next_)];
  if (!gun->ready_to_shoot || gun->at != m.at) return;
  if (gun->ball()->current_frame() != m.bug || !gun->visible) return;
  if (take_turns_ && line != m.at.line) return;  // not demonstrated yet
  line = -1;
  gun->visible = false;
  const int k = next_++;
  bc->play(m, [this, k] { player_played(k); });
}

void ScriptedLesson::player_played(int k) {
  if (k + 1 == static_cast<int>(moves_.size())) {
    goto_and_stop(closing_frame());
    return;
  }
  load(*gun, k + 1);
  gun->visible = true;
  if (take_turns_) pointer->go_on();
}

}  // namespace orvik::lessons
