// The logic gun on the clip: aiming, the outline, the press and the shot with its slide, undo,
// and the queue on show.
#include "game/bug_kind.h"
#include "logic/logic_clip.h"
#include "logic/logic_menu.h"
#include "runtime/tween.h"

namespace orvik::logic {

LogicGun::LogicGun() : rt::Clip(kGunFrames) {
  ball = create<game::Ball>("ball", 1);
  ball->xscale = ball->yscale = kSmallBugScale;
  for (int f = 1; f <= kGunFrames; ++f) on_frame(f, [this] { pose(); });
  pose();
}

void LogicGun::pose() {
  const GunPose p = gun_pose(current_frame());
  ball->x = p.x;
  ball->y = p.y;
  ball->rotation = p.rotation;
}

bool LogicClip::armed() const { return gun && gun->on_mouse_up != nullptr; }

void LogicClip::aim() {
  if (zpressed || !gun) return;
  if (!mouseDowned) {
    const rt::Point m = mouse();
    const Aim a = aim_at(m.x, m.y);
    gun->line = a.line;
    gun->xx = a.xx;
    gun->yy = a.yy;
    gun->dir = side_name(a.line.side);
    dframe = a.dframe;
  }
  const GunStep s = step_gun(gun->current_frame(), dframe);
  gun->ready_to_shoot = s.ready;
  if (!s.ready) gun->goto_and_stop(s.frame);
}

std::optional<rt::KeyAim> LogicClip::keyboard_aim() const {
  const LogicMenu* m = menu();
  if (!gun || !gun->on_enter_frame || zpressed || paused_ || (m && m->visible) || child_at(kTutorDepth)) {
    return std::nullopt;
  }
  // A cell outside each end of every row and column, where the pointer aims at that line. Space
  // stays the queue's: only Return shoots.
  rt::KeyAim a;
  a.space_presses = false;
  constexpr double kBefore = -kCell, kAfter = kCell * kBoardSize;
  for (int k = 0; k < kBoardSize; ++k) {
    const double along = kCell * k;
    for (const rt::Point p : {rt::Point{kBefore, along}, rt::Point{kAfter, along}, rt::Point{along, kBefore},
                              rt::Point{along, kAfter}}) {
      a.points.push_back(local_to_global(p));
    }
  }
  return a;
}

void LogicClip::draw_outline() {
  if (const LogicMenu* m = menu(); m && m->visible) return;
  const rt::Point h = mouse();
  const rt::Rect r = outline_at(h.x, h.y);
  rt::Graphics& g = bc->graphics();
  g.clear();
  g.line_style(1, game::line_colour(gun ? gun->ball->current_frame() % 10 : 0));
  g.move_to(r.x0, r.y0);
  g.line_to(r.x1, r.y0);
  g.line_to(r.x1, r.y1);
  g.line_to(r.x0, r.y1);
  g.line_to(r.x0, r.y0);
}

void LogicClip::arm_gun() {
  rt::Handler down = [this] { on_press(); };
  rt::Handler up = [this] { on_release(); };
  if (paused_) {
    // A slide that ended during a pause: the resume arms the gun.
    saved_down_ = std::move(down);
    saved_up_ = std::move(up);
  } else {
    gun->on_mouse_down = std::move(down);
    gun->on_mouse_up = std::move(up);
  }
}

void LogicClip::on_press() { mouseDowned = true; }

void LogicClip::on_release() {
  mouseDowned = false;
  // The gun fires where it pointed when the button went down; the release point only decides
  // whether it fires at all: never over the queue and legend, nor on the menu button's strip.
  const rt::Point m = mouse();
  if (!gun->ready_to_shoot || zpressed || !(m.x > kShootMinStageX - kClipX) || !(m.y < kShootMaxStageY - kClipY)) {
    return;
  }
  shoot(gun->line);
}

void LogicClip::shoot(Line line) {
  gun->on_mouse_down = nullptr;
  gun->on_mouse_up = nullptr;

  const game::Ball& loaded = *gun->ball;
  auto* bullet = balls_cont->create<game::Ball>("ball" + std::to_string(balls_count), balls_count);
  bullet->xscale = bullet->yscale = kSmallBugScale;
  bullet->goto_and_stop(loaded.current_frame());
  bullet->hold();
  bullet->rotation = loaded.rotation;
  const double across = kCell * line.index;
  const double from = slide_start(line.side);
  (is_row(line.side) ? bullet->y : bullet->x) = across;

  const Cell far = line_cell(line, kBoardSize - 1);
  logic::shoot(puzzle, line);
  if (auto* gone = balls[far.x][far.y].as<game::Ball>()) {
    const rt::Point drift = knock_drift(line.side);
    gone->dx = drift.x;
    gone->dy = drift.y;
    gone->start("dissappear");
  }
  snd("bugs_hit_" + std::to_string(1 + stage_.random(3)));
  ++balls_count;
  show_queue();
  gun->ball->start("new_ball");

  sliding_ = true;
  auto tween = stage_.tween(*bullet, is_row(line.side) ? &rt::Clip::x : &rt::Clip::y, rt::Easing::RegularOut, from,
                            slide_end(line.side), kSlideTicks);
  tween->on_motion_changed = [this, line](double at) {
    if (!train_moves(line.side, at)) return;
    // The line rides ahead of the new bug, the far bug too, until the far bug drops away.
    for (int k = 0; k < kBoardSize; ++k) {
      const Cell c = line_cell(line, k);
      if (rt::Clip* b = balls[c.x][c.y].get()) {
        (is_row(line.side) ? b->x : b->y) = at + push_sign(line.side) * kCell * (k + 1);
      }
    }
  };
  tween->on_motion_finished = [this, line, ref = bullet->ref()] {
    sliding_ = false;
    for (int k = kBoardSize - 1; k > 0; --k) {
      const Cell to = line_cell(line, k), from_cell = line_cell(line, k - 1);
      balls[to.x][to.y] = balls[from_cell.x][from_cell.y];
    }
    const Cell entry = line_cell(line, 0);
    balls[entry.x][entry.y] = ref;
    goto_and_play(kFrameCheck);
  };
}

void LogicClip::_undo_pressed() {
  if (!armed()) return;
  if (const auto line = undo(puzzle)) {
    // Only colours change back: no bug moves, and each keeps its turn.
    for (int k = 0; k < kBoardSize; ++k) {
      const Cell c = line_cell(*line, k);
      if (rt::Clip* b = balls[c.x][c.y].get()) b->goto_and_stop(colors[puzzle.at(c.x, c.y)]);
    }
    show_queue();
  }
  gun->ball->start("new_ball");
}

void LogicClip::rotate_queue(bool replay) {
  if (!gun || !logic::rotate_queue(puzzle.nextbugs)) return;
  show_queue();
  if (replay) gun->ball->start("new_ball");
}

void LogicClip::show_queue() {
  if (puzzle.nextbugs.empty() || !gun) return;
  gun->ball->goto_and_stop(colors[puzzle.nextbugs[0]]);
  for (size_t k = 1; k <= next_ball.size(); ++k) {
    if (next_ball[k - 1] && k < puzzle.nextbugs.size()) next_ball[k - 1]->goto_and_stop(colors[puzzle.nextbugs[k]]);
  }
}

}  // namespace orvik::logic
