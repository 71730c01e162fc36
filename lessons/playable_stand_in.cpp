// PlayableStandIn: the layout of a playable lesson, closing at once.
#include "lessons/playable_stand_in.h"

#include "game/bug_kind.h"
#include "lessons/scripted_lessons.h"

namespace orvik::lessons {
namespace {

// A playable lesson's frames: set-up, the resolution states and `gun` (2 to 6), the closing
// panel (7) and leaving (8).
constexpr int kClosingFrame = 7;
constexpr int kLastRunningFrame = 6;
// Sixteen colours, to fill the 4 by 4 board that `info_of` asks for with `n = 4`; `board_colours`
// doesn't check the count, so the two must change together.
constexpr const char* kStartBoard = "2 3 4 5 / 2 4 1 7 / 8 7 2 1 / 2 3 1 5";

LessonInfo info_of(const PlayableDef& def) {
  LessonInfo info;
  info.n = 4;
  info.start = board_colours(kStartBoard);
  info.loaded_bug = def.sample_bug;
  info.text = def.text;
  info.end_text = def.end_text;
  info.title = def.title;
  info.sample_bug = def.sample_bug;
  info.closing_frame = kClosingFrame;
  info.last_running_frame = kLastRunningFrame;
  return info;
}

}  // namespace

const std::vector<PlayableDef>& playable_lessons() {
  static const std::vector<PlayableDef> defs = {
      {"power_tutor", 11,
       "Сильный жук. Зажмите,  а затем отпустите  левую кнопку мыши, чтобы выстрелить этим жуком в любое место "
       "игрового поля. Сделайте три выстрела для завершения урока.",
       "Урок выполнен, но по мере появления новых жуков вам будут показаны новые уроки", ""},
      {"rainbow_tutor", game::kRainbow,
       "Вы можете стрелять радужным жуком в любое место игрового поля. В результате он случайным образом "
       "поменяет цвета жуков в строке или столбце.",
       "урок выполнен", "радужный жук"},
      {"destroyer_tutor", game::kDestroyer,
       "Выстрелите разрушающим жуком в любое место игрового поля. В результате все жуки, того цвета, в который "
       "он попал, уничтожатся. Сделайте 3 выстрела для завершения урока.",
       "УРОК ВЫПОЛНЕН", "разрушающий жук"},
  };
  return defs;
}

PlayableStandIn::PlayableStandIn(const PlayableDef& def) : Lesson(info_of(def)) {
  balls_cont = create<LessonBoard>("balls_cont", 11, info().n, info().start);
  balls_cont->x = player_board_x(info().n);
  outline_holder = &balls_cont->outline();
  // With no scripted moves to show, the pointer is hidden.
  pointer->visible = false;
}

void PlayableStandIn::set_up() {
  // The base set-up comes first; the boards and guns are then put in their waiting state on top of
  // it.
  Lesson::set_up();
  bc2->rebuild();
  balls_cont->rebuild();
  // Both guns wait above their boards, clear of the text.
  const rt::Point above{kCell * (info().n - 1) / 2, -kCell};
  // With n = 4 the point lies 1.5 cells across and one cell above the origin; both boards share
  // this size, so one point serves both guns.
  gun2->aim_now(above);
  gun->aim_now(above);
  // Goes straight to frame 7, passing over the running frames 2 to 6; done last, when boards and
  // guns are already in place.
  goto_and_stop(closing_frame());
}

}  // namespace orvik::lessons
