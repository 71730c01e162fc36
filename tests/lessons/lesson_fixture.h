// A lesson on a headless stage: the movie's lesson symbols registered, a host clip that stands
// for the game clip (it records the sounds, the sounds stopped and every call of
// `tutor_complete`), and a hand on the mouse to aim the player's gun, click and press the
// lesson's buttons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/tutor_host.h"
#include "lessons/lesson_symbols.h"
#include "lessons/playable_lesson.h"
#include "lessons/scripted_lesson.h"
#include "lessons/scripted_lessons.h"
#include "runtime/stage.h"

namespace orvik::lessons::testing {

class Host : public rt::Clip, public game::SoundHost, public game::TutorHost {
 public:
  std::vector<std::string> sounds, stopped;
  int completed = 0;
  void snd(const std::string& name) override { sounds.push_back(name); }
  void sndstop(const std::string& name) override { stopped.push_back(name); }
  void call_tutor_complete() override { ++completed; }
};

struct LessonStage {
  rt::Stage stage;
  Host* host = nullptr;
  rt::Point hand;

  LessonStage() {
    stage.random().seed(3);
    register_lessons(stage);
    host = stage.root().create<Host>("game", 10);
    stage.set_var("skiptutorial", false);
  }

  // Attaches a lesson as a trigger does: instance `tutor1` at depth 0, at its stage position.
  Lesson* show(const std::string& linkage, const std::string& instance = "tutor1") {
    Lesson* lesson = nullptr;
    stage.run_script([&] {
      rt::ClipRef ref = host->attach(linkage, instance, 0);
      lesson = ref.as<Lesson>();
      if (lesson) {
        const rt::Point o = lesson_origin(lesson->info().n);
        lesson->x = o.x;
        lesson->y = o.y;
      }
    });
    return lesson;
  }
  // The lesson standing at a depth of the host (the basic course moves them up).
  Lesson* lesson_at(int depth) const { return host->child_at(depth).as<Lesson>(); }
  std::vector<Lesson*> lessons() const {
    std::vector<Lesson*> out;
    for (rt::Clip* c : host->children()) {
      if (auto* l = dynamic_cast<Lesson*>(c)) out.push_back(l);
    }
    return out;
  }

  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
  // Ticks until `done` holds (checked before each tick); false past `limit`.
  bool tick_until(const std::function<bool()>& done, int limit = 400) {
    for (int k = 0; k <= limit; ++k) {
      if (done()) return true;
      stage.tick();
    }
    return false;
  }

  void move_to(rt::Point p) {
    hand = p;
    stage.push_input(rt::InputEvent::move(p.x, p.y));
  }
  void press() { stage.push_input(rt::InputEvent::down(hand.x, hand.y)); }
  void release() { stage.push_input(rt::InputEvent::up(hand.x, hand.y)); }
  void click() {
    press();
    release();
    tick();
  }
  // Clicks the middle of a button.
  void press_button(const rt::Clip& button) {
    ASSERT_TRUE(button.hit_area.has_value()) << button.path();
    const rt::Rect& r = *button.hit_area;
    move_to(button.local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}));
    click();
  }

  // The stage point from which the player's gun aims at a line.
  static rt::Point player_point(const Lesson& lesson, EntryPoint e) {
    const rt::Point p = demo_point(e, lesson.info().n);
    return lesson.gun->local_to_global(p);
  }
  // Moves the pointer to aim the player's gun at a line and waits until the gun stands there.
  void aim(const Lesson& lesson, EntryPoint e) {
    move_to(player_point(lesson, e));
    tick();
    ASSERT_TRUE(tick_until([&] { return lesson.gun->ready_to_shoot && lesson.gun->at == e; }, 60));
  }

  int count(const std::string& name) const {
    return static_cast<int>(std::count(host->sounds.begin(), host->sounds.end(), name));
  }
  int count_prefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(host->sounds.begin(), host->sounds.end(),
                                          [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

// A playable lesson waits for a shot: on its `gun` state with the gun armed.
inline bool waiting_for_shot(const PlayableLesson& l) {
  return l.current_frame() == game::kFrameGun && static_cast<bool>(l.gun->on_mouse_up);
}

// Plays a playable lesson's shots with quick clicks into `lines`, each once the lesson waits for
// it, and then waits for the closing panel.
inline void play_out(LessonStage& s, PlayableLesson& l, const std::vector<EntryPoint>& lines) {
  for (const EntryPoint& e : lines) {
    ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(l); }));
    s.aim(l, e);
    s.click();
    ASSERT_FALSE(l.gun->on_mouse_up) << "the shot was not taken";
  }
  ASSERT_TRUE(s.tick_until([&] { return l.current_frame() == l.closing_frame(); }));
}

// The colour frames of a board, row by row from the top.
inline std::vector<int> board_frames(const LessonBoard& board) {
  std::vector<int> out;
  for (int y = 0; y < board.size(); ++y) {
    for (int x = 0; x < board.size(); ++x) out.push_back(board.frame_at({x, y}));
  }
  return out;
}

}  // namespace orvik::lessons::testing
