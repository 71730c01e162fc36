// PlayableLesson: the states of the player's board, the player's gun with its press and release,
// and the demonstration's cycle.
#include "lessons/playable_lesson.h"

#include "game/bug_kind.h"
#include "lessons/scripted_lessons.h"
#include "runtime/stage.h"

namespace orvik::lessons {
namespace {

// A playable lesson's frames beyond the states of play (2 to 6).
constexpr int kClosingFrame = 7;
constexpr int kLastRunningFrame = game::kFrameGun;
constexpr int kPlayerBoardDepth = 11;
constexpr const char* kStartBoard = "2 3 4 5 / 2 4 1 7 / 8 7 2 1 / 2 3 1 5";
// The demonstration gun shows its gauge from the cycle's first tick and starts it on this one.
constexpr int kDemoGaugeTick = 45;

int sample_frame(BonusBug bug) {
  switch (bug) {
    case BonusBug::Strong: return 11;
    case BonusBug::Rainbow: return game::kRainbow;
    case BonusBug::Destroyer: return game::kDestroyer;
  }
  return 11;
}

LessonInfo info_of(const PlayableDef& def) {
  LessonInfo info;
  info.n = 4;
  info.start = board_colours(kStartBoard);
  info.loaded_bug = sample_frame(def.bug);
  info.text = def.text;
  info.end_text = def.end_text;
  info.title = def.title;
  info.sample_bug = sample_frame(def.bug);
  info.demo = {def.demo.at};
  info.closing_frame = kClosingFrame;
  info.last_running_frame = kLastRunningFrame;
  return info;
}

}  // namespace

PlayableLesson::PlayableLesson(const PlayableDef& def) : Lesson(info_of(def)), def_(def) {
  add_label("falls", game::kFrameFalls);
  add_label("check", game::kFrameCheck);
  add_label("gun", game::kFrameGun);
  balls_cont = create<PlayerBoard>("balls_cont", kPlayerBoardDepth, *this, info().n, def_.chain_bomb);
  balls_cont->x = player_board_x(info().n);
  mask_board(*balls_cont, true);
  outline_holder = balls_cont;

  on_frame(game::kFrameResolve, [this] { balls_cont->check_balls(true); });
  on_frame(game::kFrameFalls, [this] { balls_cont->start_falls(); });
  on_frame(game::kFrameRefill, [this] { balls_cont->start_refill(); });
  on_frame(game::kFrameCheck, [this] { goto_and_stop(game::kFrameGun); });
  on_frame(game::kFrameGun, [this] { enter_gun(); });

  pointer->on_move = [this](int) { demo_move(); };
  pointer->on_halt = [this](int) { gun2->visible = false; };
  if (strong()) pointer->on_tick = [this](int tick) { demo_tick(tick); };
}

int PlayableLesson::random(int n) { return stage() ? stage()->random(n) : 0; }

void PlayableLesson::set_up() {
  shots_t = 0;
  mouseDowned = false;
  balls_cont->fill(info().start);
  if (strong()) {
    // A strong bug of any colour; the demonstration shows the same one.
    const int f = random(8) + 11;
    gun->ball()->goto_and_stop(f);
    gun2->ball()->goto_and_stop(f);
  }
  Lesson::set_up();
  gun2->on_enter_frame = [this] { gun2->aim(pointer->tip()); };
  gun->on_enter_frame = [this] { aim_tick(); };
  balls_cont->on_enter_frame = [this] {
    const int n = balls_cont->board_size();
    draw_outline(balls_cont->graphics(), aim_at(balls_cont->mouse(), n).at, n,
                 game::line_colour(game::colour_digit(gun->ball()->current_frame())));
  };
  start_cycle();
  goto_and_stop(game::kFrameResolve);
}

// ---- the wait for a shot -------------------------------------------------------------------------

void PlayableLesson::enter_gun() {
  ++shots_t;
  if (shots_t > kLessonShots) {
    goto_and_stop(closing_frame());
    return;
  }
  rt::Handler down = [this] { _onMouseDown(); };
  rt::Handler up = [this] { _onMouseUp(); };
  if (gamepaused) {
    // The resume arms the gun.
    gomd = std::move(down);
    gomu = std::move(up);
  } else {
    gun->on_mouse_down = std::move(down);
    gun->on_mouse_up = std::move(up);
  }
}

void PlayableLesson::aim_tick() {
  // A release that came while the lesson was paused never reached the gun.
  if (mouseDowned && stage() && !stage()->mouse_is_down()) mouseDowned = false;
  // While the button is held the gun keeps the line it aimed at.
  if (mouseDowned) {
    gun->step();
  } else {
    gun->aim(gun->mouse());
  }
  if (mouseDowned && strong()) press_gauge();
}

void PlayableLesson::_onMouseDown() {
  mouseDowned = true;
  if (strong()) press_gauge();
}

// The strong bug's gauge starts once the gun stands on its line.
void PlayableLesson::press_gauge() {
  game::Gauge* gauge = gun->ball()->gauge();
  if (!gun->ready_to_shoot || !gauge || gauge->playing()) return;
  gauge->visible = true;
  gauge->play();
  if (gauge->current_frame() == 1) sound("power_pump");
}

// Any release fires, wherever the pointer is, once the gun stands on its line.
void PlayableLesson::_onMouseUp() {
  mouseDowned = false;
  if (gun->ready_to_shoot) fire(gun->at);
}

void PlayableLesson::fire(EntryPoint e) {
  gun->on_mouse_down = nullptr;
  gun->on_mouse_up = nullptr;
  game::Ball& loaded = *gun->ball();
  auto push = [&] {
    sound("bugs_hit_" + std::to_string(1 + random(3)));
    balls_cont->push_shot(e, loaded);
  };
  switch (def_.bug) {
    case BonusBug::Strong:
      balls_cont->power = loaded.power;
      loaded.power = 2;
      if (game::Gauge* gauge = loaded.gauge()) gauge->goto_and_stop(1);
      game::request_sound_stop(*this, "power_pump");
      sound("power_start");
      push();
      loaded.goto_and_stop(random(8) + 11);  // the next strong bug, of any colour
      break;
    case BonusBug::Destroyer:
      balls_cont->power = 1;
      push();
      break;
    case BonusBug::Rainbow:
      balls_cont->rainbow_shot(e, loaded, "shoot2");
      break;
  }
}

// ---- the demonstration ---------------------------------------------------------------------------

void PlayableLesson::start_cycle() {
  bc2->rebuild();
  gun2->visible = true;
  pointer->restart();
}

void PlayableLesson::demo_move() {
  Move m = def_.demo;
  if (strong()) m.bug = gun2->ball()->current_frame() - 10;
  bc2->play(m, [this] { start_cycle(); });
}

void PlayableLesson::demo_tick(int tick) {
  game::Gauge* gauge = gun2->ball()->gauge();
  if (!gauge) return;
  if (tick == 1) {
    gauge->goto_and_stop(1);
    gauge->visible = true;
  } else if (tick == kDemoGaugeTick) {
    gauge->play();
    sound("power_pump");
  }
}

void PlayableLesson::halt_demo() {
  pointer->halt();
  bc2->halt();
}

void PlayableLesson::restart_demo() { start_cycle(); }

}  // namespace orvik::lessons
