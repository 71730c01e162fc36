// The gun on the game clip: its aim round the board, the aim outline, the mouse handlers of the
// wait with the strong bug's gauge, the refusal, pause and resume, the reload and the swap.
#include <cmath>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/ticker.h"
#include "runtime/stage.h"

namespace orvik::game {
namespace {

// One step of the fly rule: each value moves by (target - current) * n^2 / 256, so on the
// sixteenth tick it lands exactly.
void fly_step(rt::Clip& c, double tx, double ty, double trot, int n) {
  const double k = n >= kFlyTicks ? 1.0 : static_cast<double>(n * n) / 256.0;
  c.x += (tx - c.x) * k;
  c.y += (ty - c.y) * k;
  c.rotation += (trot - c.rotation) * k;
}

EntryPoint aimed_line(const Gun& gun) {
  if (gun.dir == "left") return {Side::Left, gun.yy};
  if (gun.dir == "right") return {Side::Right, gun.yy};
  if (gun.dir == "bottom") return {Side::Bottom, gun.xx};
  return {Side::Top, gun.xx};
}

}  // namespace

void GameClip::run_ticks(int at_depth, std::function<bool(int)> step) { game::run_ticks(*this, at_depth, std::move(step)); }

// ---- aim -------------------------------------------------------------------------------------

void GameClip::install_aim() {
  gun->on_enter_frame = [this] { aim_tick(); };
}

void GameClip::aim_tick() {
  if (!mouseDowned) {
    const rt::Point m = stage_.pointer();
    const Aim a = aim_at(m.x, m.y, balls_cont->x, balls_cont->y);
    gun->dir = side_name(a.at.side);
    gun->xx = a.xx;
    gun->yy = a.yy;
    dframe = a.dframe;
  }
  const GunStep step = step_gun(gun->current_frame(), dframe);
  if (!step.arrived) {
    gun->go(step.frame);
    gun->ready_to_shoot = false;
    return;
  }
  if (!gun->ready_to_shoot) {
    const auto [i, j] = line_cell(aimed_line(*gun), 0);
    if (Ball* b = bug_at(i, j)) b->glance(random(2));
  }
  gun->ready_to_shoot = true;
}

void GameClip::aim_gun_now() {
  const rt::Point m = stage_.pointer();
  const Aim a = aim_at(m.x, m.y, balls_cont->x, balls_cont->y);
  gun->dir = side_name(a.at.side);
  gun->xx = a.xx;
  gun->yy = a.yy;
  dframe = a.dframe;
  gun->go(dframe);
}

std::optional<rt::KeyAim> GameClip::keyboard_aim() const {
  const rt::Clip* menu = child_ptr("menu");
  if (!gun->on_enter_frame || gamepaused || lesson_shown() || (menu && menu->visible)) return std::nullopt;
  // Outside the board on each side (its cells' centres run from 0 to 300 in the container),
  // where the pointer aims at that line, clear of the buttons' strip at the bottom.
  constexpr double kLeft = -150, kRight = 425, kTop = -120, kBottom = 430;
  rt::KeyAim a;
  for (int k = 0; k < kBoardSize; ++k) {
    const double along = kCellPitch * k;
    for (const rt::Point p : {rt::Point{kLeft, along}, rt::Point{kRight, along}, rt::Point{along, kTop},
                              rt::Point{along, kBottom}}) {
      a.points.push_back({balls_cont->x + p.x, balls_cont->y + p.y});
    }
  }
  return a;
}

void GameClip::draw_outline() {
  rt::Graphics& g = balls_cont->graphics();
  if (const rt::Clip* m = child_ptr("menu"); m && m->visible) return;  // the last one stays
  const rt::Point m = stage_.pointer();
  const EntryPoint e = aim_at(m.x, m.y, balls_cont->x, balls_cont->y).at;
  const Ball* loaded = gun_ball();
  g.clear();
  g.line_style(1, line_colour(colour_digit(loaded ? loaded->current_frame() : 0)));
  const double k = kCellPitch * e.line;
  const rt::Rect r = is_row(e.side) ? rt::Rect{-29, k - 31, 331, k + 29} : rt::Rect{k - 29, -31, k + 31, 329};
  g.move_to(r.x0, r.y0);
  g.line_to(r.x1, r.y0);
  g.line_to(r.x1, r.y1);
  g.line_to(r.x0, r.y1);
  g.line_to(r.x0, r.y0);
}

// ---- the wait's mouse handlers ---------------------------------------------------------------

// A gun that is still bringing in its next bug holds the bug it has just shot: it may not fire
// that one again, however quickly the board came back to a wait.
bool GameClip::gun_ready() const { return gun->ready_to_shoot && !reloading(); }

void GameClip::install_wait_handlers() {
  rt::Handler down = [this] { gun_mouse_down(); };
  rt::Handler up = [this] { gun_mouse_up(); };
  if (gamepaused) {
    prevgMD = std::move(down);
    prevgMU = std::move(up);
  } else {
    gun->on_mouse_down = std::move(down);
    gun->on_mouse_up = std::move(up);
  }
}

void GameClip::gun_mouse_down() {
  if (gun_ready() && stage_.pointer().y < kGunMouseLimitY && !mouseDowned) {
    Ball* loaded = gun_ball();
    const int f = loaded->current_frame();
    const bool locked = line_locked(aimed_line(*gun));
    const bool strong = is_strong(f);
    if (locked && (strong || !adventure())) {
      refuse();
    } else if (strong) {
      if (Gauge* gauge = loaded->gauge()) {
        const bool resting = gauge->current_frame() == 1;
        gauge->visible = true;
        gauge->play();
        if (resting) snd("power_pump");
      }
    }
  }
  mouseDowned = true;
}

void GameClip::gun_mouse_up() {
  mouseDowned = false;
  if (!gun_ready() || stage_.pointer().y >= kGunMouseLimitY) return;
  shooted = false;
  const EntryPoint e = aimed_line(*gun);
  const auto [ei, ej] = line_cell(e, 0);
  Ball* entry = bug_at(ei, ej);
  Ball* loaded = gun_ball();
  const int f = loaded->current_frame();
  auto allowed = [e](Ball& b) -> int& {
    switch (e.side) {
      case Side::Left: return b.left_allowed;
      case Side::Right: return b.right_allowed;
      case Side::Top: return b.top_allowed;
      case Side::Bottom: return b.bottom_allowed;
    }
    return b.left_allowed;
  };

  if (f == kRainbow) {
    fire_rainbow(e);
  } else {
    bool may_push = true;
    if (f >= 1 && f <= 9) {
      power = 1;
      const int count = push_count(board_view().frame, e, f);
      if (entry) allowed(*entry) = count;
    } else if (f == kDestroyer) {
      if (entry) allowed(*entry) = 1;
      power = 1;
    } else if (is_strong(f)) {
      Gauge* gauge = loaded->gauge();
      if (!gauge || !gauge->visible) {
        may_push = false;
      } else if (!line_locked(e)) {
        power = loaded->power;
        loaded->power = 2;
        gauge->goto_and_stop(1);
        gauge->visible = false;
        sndstop("power_pump");
        snd("power_start");
      }
    }
    const int count = entry ? allowed(*entry) : 0;
    if (may_push && (count != 0 || power != 1) && !line_locked(e)) fire_push(e);
  }

  if (!shooted) {
    refuse();
  } else {
    end_wait();
  }
}

void GameClip::refuse() {
  if (Ball* loaded = gun_ball()) loaded->nono = true;
  snd("bad_move");
  flash_refused();
}

// A shot ends the wait: its time drain and its web timers stop; the next wait starts new ones.
void GameClip::end_wait() {
  if (rt::Clip* drain = child_ptr("timer_mc")) drain->on_enter_frame = nullptr;
  if (rt::Clip* webs = child_ptr("cages_tst")) webs->on_enter_frame = nullptr;
}

// ---- pause -----------------------------------------------------------------------------------

void GameClip::pausegame() {
  if (gamepaused) return;
  gamepaused = true;
  prevgMD = std::move(gun->on_mouse_down);
  prevgMU = std::move(gun->on_mouse_up);
  prevgEF = std::move(gun->on_enter_frame);
  gun->on_mouse_down = gun->on_mouse_up = gun->on_enter_frame = nullptr;
  // The endless bar's display holds still with the game.
  if (rt::Clip* display = child_ptr("time_display")) {
    prev_time_display_ = std::move(display->on_enter_frame);
    display->on_enter_frame = nullptr;
  }
}

void GameClip::resumegame() {
  // Only a pause has handlers to give back; a resume without one must not strip the gun.
  if (!gamepaused) return;
  gamepaused = false;
  gun->on_mouse_down = std::move(prevgMD);
  gun->on_mouse_up = std::move(prevgMU);
  gun->on_enter_frame = std::move(prevgEF);
  prevgMD = prevgMU = prevgEF = nullptr;
  if (rt::Clip* display = child_ptr("time_display"); display && prev_time_display_) {
    display->on_enter_frame = std::move(prev_time_display_);
  }
  prev_time_display_ = nullptr;
}

// ---- reload and swap -------------------------------------------------------------------------

bool GameClip::reloading() const { return static_cast<bool>(child_at(depth::kReloadTicker)); }

void GameClip::bug_fly() {
  shooted = true;
  gun->visible = false;
  next_ball->visible = false;
  fly_ball->visible = true;
  fly_ball->x = next_ball->x;
  fly_ball->y = next_ball->y;
  fly_ball->rotation = next_ball->rotation;
  fly_ball->goto_and_stop(next_ball->current_frame());
  fly_ball->start("new_ball");
  run_ticks(depth::kReloadTicker, [this](int n) {
    Ball* loaded = gun_ball();
    fly_step(*fly_ball, gun->x + loaded->x, gun->y + loaded->y, gun->rotation + loaded->rotation, n);
    if (n < kFlyTicks) return true;
    gun->visible = true;
    loaded->goto_and_stop(fly_ball->current_frame());
    if (Gauge* gauge = loaded->gauge()) {
      gauge->goto_and_stop(1);
      gauge->visible = true;
    }
    loaded->start("new_ball");
    fly_ball->visible = false;
    return false;
  });
}

void GameClip::fly_in_next_ball() {
  next_ball->visible = true;
  next_ball->x = -60;
  next_ball->y = 300;
  next_ball->rotation = 0;
  next_ball->start("appear");
  run_ticks(depth::kFlyInTicker, [this](int n) {
    fly_step(*next_ball, 140, 177, -90, n);
    if (n < kFlyTicks) return true;
    // Landed: the rainbow flashes (its shoot state is the crossing of a line), the rest pose.
    next_ball->start(next_ball->current_frame() == kRainbow ? "appear" : "shoot");
    return false;
  });
}

void GameClip::swap_bugs() {
  // While the reload still carries the last next bug to the gun, the gun's bug is the one just
  // shot: a swap now would hand it back as the next bug, and the reload's end would then drop
  // the bug drawn meanwhile.
  if (!next_ball->visible || reloading()) return;
  Ball* loaded = gun_ball();
  const int was_loaded = loaded->current_frame();
  loaded->goto_and_stop(next_ball->current_frame());
  next_ball->goto_and_stop(was_loaded);
  loaded->start("new_ball");
}

}  // namespace orvik::game
