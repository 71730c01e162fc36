// Lesson: the layout, the pause and resume, the skip, the show-tutorials box and the end.
#include "lessons/lesson.h"

#include <algorithm>
#include <cmath>

#include "game/tutor_host.h"
#include "runtime/stage.h"
#include "runtime/translate.h"

namespace orvik::lessons {
namespace {

// Depths of a lesson's parts, lowest first.
namespace depth {
inline constexpr int kBackButton = 0, kBackdrop = 1, kBoardPictures = 2, kDemoBoard = 10, kGuns = 20, kGunYield = 25,
                     kPointer = 30, kText = 35, kControls = 40, kPausePanel = 50, kClosingPanel = 51;
}  // namespace depth
inline constexpr int kDemoGunDepth = depth::kGuns, kPlayerGunDepth = depth::kGuns + 1;

// Where the controls stand on the stage, whatever the lesson's origin.
// The text keeps clear of the lowest point the guns of a 4 by 4 board reach: their ring runs
// along stage y 400 under the boards, and a gun's picture reaches kGunReach round it.
constexpr rt::Rect kTextBox{150, 440, 750, 500};
constexpr rt::Rect kTextBoxWide{62, 440, 750, 500};
constexpr rt::Point kSampleBug{100, 469};
constexpr rt::Point kSkipAt{490, 500};
constexpr double kSkipW = 200, kSkipH = 28;
constexpr rt::Point kBoxAt{52, 502};

const rt::TextStyle kLessonText{.size = 15, .bold = true, .color = 0x3B2A14, .multiline = true};
// Over this much more than touching distance the demonstration's gun fades back in.
constexpr double kGunFade = 30;
const rt::TextStyle kBoxCaption{.size = 15, .bold = true, .color = 0x5A3A0E};

}  // namespace

rt::Point lesson_origin(int n) { return n == 3 ? rt::Point{140, 140} : rt::Point{130, 130}; }
double player_board_x(int n) { return n == 3 ? 400 : 360; }

rt::Point demo_point(EntryPoint e, int n) {
  constexpr double kOut = 100;  // beyond the gun's ring
  const double far = kCell * (n - 1), at = kCell * e.line;
  switch (e.side) {
    case Side::Left: return {-kOut, at};
    case Side::Right: return {far + kOut, at};
    case Side::Top: return {at, -kOut};
    case Side::Bottom: return {at, far + kOut};
  }
  return {};
}

Lesson::Lesson(LessonInfo info) : rt::Clip(info.closing_frame + 1), info_(std::move(info)) {
  const int n = info_.n;
  const rt::Rect st = stage_rect();
  backbtn = create<rt::Clip>("backbtn", depth::kBackButton);
  backbtn->hit_area = st;
  backbtn->on_release = [] {};  // every click not meant for the lesson ends here
  auto* back = create<rt::Clip>("backdrop", depth::kBackdrop);
  back->symbol = "lesson_back";
  back->x = st.x0;
  back->y = st.y0;
  for (int k = 0; k < 2; ++k) {
    auto* picture = create<rt::Clip>(k == 0 ? "bc2_picture" : "bc_picture", depth::kBoardPictures + k);
    picture->symbol = n == 3 ? "lesson_board3" : "lesson_board4";
    picture->art_frame = info_.board_picture;
    picture->x = k == 0 ? 0 : player_board_x(n);
  }

  bc2 = create<LessonBoard>("bc2", depth::kDemoBoard, n, info_.start);
  mask_board(*bc2, false);
  gun2 = create<LessonGun>("gun2", kDemoGunDepth, n);
  gun = create<LessonGun>("gun", kPlayerGunDepth, n);
  gun->x = player_board_x(n);
  for (LessonGun* g : {gun2, gun}) g->ball()->goto_and_stop(info_.loaded_bug);
  // The rings of a 4 by 4 lesson's two boards both run along stage x 400, where the
  // demonstration's gun on its right edge and the player's gun on their left edge stand on the
  // same places. The demonstration's gun gives way there: it fades out as the player's comes
  // near, and back as it leaves, so the two are never drawn over each other. (It looks once both
  // guns have stepped in the tick: its depth lies above theirs.)
  create<rt::Clip>("gun_yield", depth::kGunYield)->on_enter_frame = [this] { yield_demo_gun(); };

  std::vector<rt::Point> targets;
  for (const EntryPoint& e : info_.demo) targets.push_back(demo_point(e, n));
  const double centre = kCell * (n - 1) / 2;
  // The pointer rests a little above the board's centre, so the demonstration gun waits on top,
  // clear of the text.
  pointer = create<ScriptedPointer>("mouse", depth::kPointer, rt::Point{centre - 20, centre - 40},
                                    pointer_legs(targets));

  build_text();
  build_controls();

  on_frame(1, [this] { set_up(); });
  on_frame(closing_frame(), [this] { show_closing(); });
  on_frame(leaving_frame(), [this] { leave(); });
}

void Lesson::yield_demo_gun() {
  if (!gun->visible || !gun2->visible) {
    gun2->alpha = 100;
    return;
  }
  const rt::Point a = gun->ball()->local_to_global({0, 0}), b = gun2->ball()->local_to_global({0, 0});
  const double apart = std::hypot(a.x - b.x, a.y - b.y) - 2 * kGunReach;
  gun2->alpha = 100 * std::clamp(apart / kGunFade, 0.0, 1.0);
}

void Lesson::mask_board(rt::Clip& board, bool player) const {
  // The two boards' gun rings meet on stage x 400; the text starts below the rings.
  constexpr double kSplitX = 400;
  const rt::Rect st = stage_rect();
  const double split = st.x0 + kSplitX, bottom = st.y0 + kTextBox.y0;
  const rt::Rect half = player ? rt::Rect{split, st.y0, st.x1, bottom} : rt::Rect{st.x0, st.y0, split, bottom};
  board.set_mask({half.x0 - board.x, half.y0 - board.y, half.x1 - board.x, half.y1 - board.y});
}

rt::Rect Lesson::stage_rect() const {
  const rt::Point o = lesson_origin(info_.n);
  return {-o.x, -o.y, rt::kStageWidth - o.x, rt::kStageHeight - o.y};
}

void Lesson::build_text() {
  const rt::Rect st = stage_rect();
  const rt::Rect area = info_.sample_bug ? kTextBox : kTextBoxWide;
  text = create<rt::TextField>("text", depth::kText, area.width(), area.height(), kLessonText);
  text->x = st.x0 + area.x0;
  text->y = st.y0 + area.y0;
  text->set_text(rt::tr(info_.text));
  if (info_.sample_bug) {
    ball = create<game::Ball>("ball", depth::kText + 1);
    ball->goto_and_stop(info_.sample_bug);
    ball->x = st.x0 + kSampleBug.x;
    ball->y = st.y0 + kSampleBug.y;
  }
}

void Lesson::build_controls() {
  const rt::Rect st = stage_rect();
  auto click = [this] { sound("button_click"); };

  skip = ui::make_button(*this, "skip_btn", depth::kControls, st.x0 + kSkipAt.x, st.y0 + kSkipAt.y, kSkipW, kSkipH,
                         rt::tr("ПРОПУСТИТЬ"));
  skip->on_press = click;
  skip->on_release = [this] { end_now(); };

  if (info_.show_box) {
    // Checked whatever `skiptutorial` holds: it decides only what later triggers do.
    box = create<ui::CheckBox>("show_tutor_checkbox", depth::kControls + 1, click);
    box->x = st.x0 + kBoxAt.x;
    box->y = st.y0 + kBoxAt.y;
    box->onUncheck = [this] {
      if (rt::Stage* s = stage()) s->set_var("skiptutorial", true);
    };
    box->onCheck = [this] {
      if (rt::Stage* s = stage()) s->set_var("skiptutorial", false);
    };
    auto* caption = create<rt::TextField>("tutor_label", depth::kControls + 2, 220, 22, kBoxCaption);
    caption->x = box->x + ui::CheckBox::kSize + 8;
    caption->y = box->y + 4;
    caption->set_text(rt::tr("Показывать обучение"));
  }

  pause_panel = create<LessonPlaque>("pause_panel", depth::kPausePanel, LessonPlaque::Kind::Pause,
                                     rt::tr("ПРОДОЛЖИТЬ"));
  closing_panel = create<LessonPlaque>("closing_panel", depth::kClosingPanel, LessonPlaque::Kind::Closing,
                                       rt::tr("ДАЛЕЕ"));
  for (LessonPlaque* p : {pause_panel, closing_panel}) {
    p->x = st.x0;
    p->y = st.y0;
    p->visible = false;
    p->button().on_press = click;
  }
  pause_panel->set_text(rt::tr(info_.title.empty() ? kPauseLabel : info_.title));
  pause_panel->button().on_release = [this] {
    if (rt::Stage* s = stage()) {
      s->set_var("deactivated", false);
      s->set_var("escape_downed", false);
    }
    resumeTut();
    pause_panel->visible = false;
  };
  pause_panel->on_enter_frame = [this] { watch_flags(); };
  closing_panel->set_text(rt::tr(info_.end_text));
  closing_panel->button().on_release = [this] { goto_and_stop(leaving_frame()); };
}

void Lesson::set_up() {
  const rt::Point rest = pointer->tip();
  gun2->aim_now(rest);
  gun->aim_now(gun->mouse());
  if (!info_.title.empty()) {
    // Titled: the panel shows the title from the start, and the first tick pauses the lesson.
    pause_panel->visible = true;
    on_enter_frame = [this] {
      on_enter_frame = nullptr;
      pauseTut();
    };
  }
}

// ---- pause -------------------------------------------------------------------------------------

void Lesson::watch_flags() {
  rt::Stage* s = stage();
  if (!s || gamepaused) return;  // while paused the flags are left as they are
  const bool escape = s->var("escape_downed").is_true_flag();
  const bool deactivated = s->var("deactivated").is_true_flag();
  if (!escape && !deactivated) return;
  pause_panel->set_text(rt::tr(kPauseLabel));
  pauseTut();
  pause_panel->visible = true;
  sound("show_menu");
  if (escape) s->set_var("escape_downed", false);
  if (deactivated) s->set_var("deactivated", false);
}

void Lesson::pauseTut() {
  if (gamepaused) return;
  gamepaused = true;
  if (gun->on_enter_frame) goef = std::exchange(gun->on_enter_frame, nullptr);
  if (gun->on_mouse_up) gomu = std::exchange(gun->on_mouse_up, nullptr);
  if (gun->on_mouse_down) gomd = std::exchange(gun->on_mouse_down, nullptr);
  if (outline_holder && outline_holder->on_enter_frame) bcoef = std::exchange(outline_holder->on_enter_frame, nullptr);
  halt_demo();
}

void Lesson::resumeTut() {
  if (!gamepaused) return;
  gamepaused = false;
  if (current_frame() > info_.last_running_frame) return;
  if (goef) gun->on_enter_frame = std::exchange(goef, nullptr);
  if (gomu) gun->on_mouse_up = std::exchange(gomu, nullptr);
  if (gomd) gun->on_mouse_down = std::exchange(gomd, nullptr);
  if (bcoef && outline_holder) outline_holder->on_enter_frame = std::exchange(bcoef, nullptr);
  restart_demo();
}

// ---- the end -----------------------------------------------------------------------------------

void Lesson::show_closing() {
  pauseTut();
  pause_panel->visible = false;
  closing_panel->visible = true;
}

void Lesson::leave() {
  rt::Clip* host = parent();
  rt::ClipRef next;
  if (info_.next && host) next = host->attach(info_.next->linkage, info_.next->instance, info_.next->depth);
  if (rt::Clip* lesson = next.get()) {
    lesson->x = info_.next->at.x;
    lesson->y = info_.next->at.y;
  } else {
    // The end of a lesson without a successor (or whose successor is not built in).
    game::finish_lesson(*this);
  }
  remove();
}

void Lesson::end_now() {
  game::finish_lesson(*this);
  remove();
}

}  // namespace orvik::lessons
