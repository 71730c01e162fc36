// Lesson: what every lesson shares — a clip over the whole stage that a game clip attaches over
// itself: the backdrop `backbtn`, the demonstration board `bc2` with its gun `gun2` and the
// scripted pointer `mouse`, the player's gun `gun`, the lesson text, the skip button, the
// show-tutorials box, the pause panel with `pauseTut`/`resumeTut`, and the closing panel that
// goes on to the next lesson of the basic course or hands control back through `tutor_complete`.
// A lesson adds its player's board and its demonstration (scripted_lesson.h, playable_lesson.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ball.h"
#include "lessons/lesson_board.h"
#include "lessons/lesson_gun.h"
#include "lessons/lesson_panels.h"
#include "lessons/scripted_pointer.h"
#include "runtime/clip.h"
#include "runtime/text_field.h"
#include "runtime/translate.h"
#include "ui/button.h"
#include "ui/check_box.h"

namespace orvik::lessons {

// The next lesson of the basic course: attached to the same parent under this instance name, at
// this depth and stage position.
struct NextLesson {
  std::string linkage, instance;
  int depth = 0;
  rt::Point at;
};

struct LessonInfo {
  int n = 3;                         // both boards are n by n
  std::vector<int> start{};          // their start colours, row by row from the top
  int loaded_bug = 1;                // both guns' bug at the start
  int board_picture = 1;             // the frame of the boards' picture
  std::string text{}, end_text{};
  std::string title{};               // set: the lesson opens paused, its pause panel showing this label
  int sample_bug = 0;                // the sample bug `ball` beside the text (0: none)
  bool show_box = true;              // the show-tutorials box
  std::optional<NextLesson> next{};  // none: the end calls `tutor_complete`
  // The demonstration's moves as the pointer aims them, one pointer leg each.
  std::vector<EntryPoint> demo{};
  // The timeline: frame 1 runs the lesson; `closing_frame` shows the closing panel, the frame
  // after it leaves. The resume gives the player's handlers back up to `last_running_frame`.
  int closing_frame = 2;
  int last_running_frame = 1;
};

// Where a lesson with n-by-n boards stands on the stage, and where its player's board stands in
// the lesson (the demonstration board is at the lesson's origin).
rt::Point lesson_origin(int n);
double player_board_x(int n);
// The place, in board coordinates, from which a pointer aims a gun at a line.
rt::Point demo_point(EntryPoint e, int n);

inline constexpr const char* kPauseLabel = rt::tr_noop("пауза");

class Lesson : public rt::Clip {
 public:
  explicit Lesson(LessonInfo info);

  const LessonInfo& info() const { return info_; }
  int closing_frame() const { return info_.closing_frame; }
  int leaving_frame() const { return info_.closing_frame + 1; }

  // ---- parts ---------------------------------------------------------------------------------
  rt::Clip* backbtn = nullptr;
  LessonBoard* bc2 = nullptr;
  LessonGun* gun2 = nullptr;
  LessonGun* gun = nullptr;
  ScriptedPointer* pointer = nullptr;  // instance `mouse`
  rt::TextField* text = nullptr;
  game::Ball* ball = nullptr;          // the sample bug, if any
  ui::Button* skip = nullptr;
  ui::CheckBox* box = nullptr;         // the show-tutorials box, if any
  LessonPlaque* pause_panel = nullptr;
  LessonPlaque* closing_panel = nullptr;

  // ---- pause ---------------------------------------------------------------------------------
  bool gamepaused = false;
  // The player's gun's per-tick, release and press handlers and the aim outline's handler, as
  // `pauseTut` took them.
  rt::Handler goef, gomu, gomd, bcoef;
  void pauseTut();
  void resumeTut();

 protected:
  // Frame 1, once the lesson stands on a stage: the boards, the guns and the demonstration.
  virtual void set_up();
  // What a pause does to the demonstration, and how a resume starts it again.
  virtual void halt_demo() {}
  virtual void restart_demo() {}
  // The clip whose per-tick handler draws the player's aim outline.
  rt::Clip* outline_holder = nullptr;
  // The rectangle of the stage in the lesson's coordinates.
  rt::Rect stage_rect() const;
  // Masks a board (standing where it stands) to its own half of the stage above the text, so
  // bugs knocked off it never tumble over the other board or the text.
  void mask_board(rt::Clip& board, bool player) const;
  void sound(const std::string& name) { game::request_sound(*this, name); }

 private:
  void build_text();
  void build_controls();
  void yield_demo_gun();
  void watch_flags();
  void show_closing();
  void leave();
  void end_now();

  LessonInfo info_;
};

}  // namespace orvik::lessons
