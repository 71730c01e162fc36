// LessonBoard: the start bugs and a move's animation, tick by tick.
#include "lessons/lesson_board.h"

#include <algorithm>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "runtime/stage.h"
#include "runtime/tween.h"

namespace orvik::lessons {
namespace {

constexpr int kFirstAddedDepth = 100;
constexpr int kGlowDepth = 50000;
constexpr int kOutlineDepth = 60000;

}  // namespace

LessonBoard::LessonBoard(int n, std::vector<int> start)
    : n_(n), start_(std::move(start)), cells_(static_cast<size_t>(n * n)) {
  outline_ = create<rt::Clip>("outline", kOutlineDepth);
  on_enter_frame = [this] { step(); };
}

game::Ball* LessonBoard::add_bug(int frame, rt::Point at, int depth) {
  auto* bug = create<game::Ball>("ball_" + std::to_string(depth), depth);
  bug->goto_and_stop(frame);
  bug->x = at.x;
  bug->y = at.y;
  return bug;
}

void LessonBoard::sound(const std::string& name) { game::request_sound(*this, name); }

void LessonBoard::rebuild() {
  for (const rt::ClipPtr& c : children_snapshot()) {
    if (c.get() != outline_) c->remove();
  }
  move_.reset();
  done_ = nullptr;
  halted_ = false;
  added_ = 0;
  dropping_.clear();
  for (int row = 0; row < n_; ++row) {
    for (int col = 0; col < n_; ++col) {
      const int k = n_ * row + col;
      game::Ball* bug = add_bug(start_[static_cast<size_t>(k)], cell_centre({col, row}), k);
      if (rt::Stage* s = stage()) bug->rotation = 90 * s->random(4);
      cell({col, row}) = bug->ref();
    }
  }
}

game::Ball* LessonBoard::bug_at(Cell c) const {
  if (c.x < 0 || c.y < 0 || c.x >= n_ || c.y >= n_) return nullptr;
  const rt::ClipRef& r = cell(c);
  return r.has_frame() ? r.as<game::Ball>() : nullptr;
}

int LessonBoard::frame_at(Cell c) const {
  const game::Ball* b = bug_at(c);
  return b ? b->current_frame() : 0;
}

void LessonBoard::draw_outline(EntryPoint e, uint32_t rgb) {
  const rt::Rect r = outline_rect(e, n_);
  rt::Graphics& g = outline_->graphics();
  g.clear();
  g.line_style(1, rgb);
  g.move_to(r.x0, r.y0);
  g.line_to(r.x1, r.y0);
  g.line_to(r.x1, r.y1);
  g.line_to(r.x0, r.y1);
  g.line_to(r.x0, r.y0);
}

// ---- a move ------------------------------------------------------------------------------------

void LessonBoard::play(const Move& m, std::function<void()> done) {
  move_ = m;
  done_ = std::move(done);
  t_ = 0;
  bomb_.reset();
  // The timetable: the push, then the glow at the group and its blow, a bomb's blast, the drops.
  int last = kSlideTicks;
  blow_at_ = blast_at_ = drop_at_ = 0;
  if (!m.group.empty()) {
    blow_at_ = kSlideTicks + kGlowTicks + 1;
    last = blow_at_ + game::kChainblowTicks;
    if (!m.drops.empty()) {
      drop_at_ = last;
      last = drop_at_ + static_cast<int>(kDropHeight / kDropSpeed);
    }
    last += kRestTicks;
  }
  end_at_ = last;
  push();
}

void LessonBoard::step() {
  if (halted_ || !move_) return;
  ++t_;
  if (t_ <= kSlideTicks) slide(t_);
  if (blow_at_ && t_ > kSlideTicks && t_ < blow_at_) glow(t_ - kSlideTicks);
  if (t_ == blow_at_) blow();
  if (blast_at_ && t_ == blast_at_) blast();
  if (drop_at_ && t_ >= drop_at_) drop(t_ - drop_at_);
  if (t_ >= end_at_) {
    move_.reset();
    if (auto done = std::exchange(done_, nullptr)) done();
  }
}

void LessonBoard::push() {
  const Move& m = *move_;
  const Side side = m.at.side;
  train_.clear();
  for (int k = 0; k < n_; ++k) train_.push_back(cell(line_cell(m.at, k, n_)));

  const double across = kCell * m.at.line;
  const double from = slide_start(side, n_);
  const int depth = kFirstAddedDepth + added_++;
  game::Ball* bug = add_bug(m.bug, game::is_row(side) ? rt::Point{from, across} : rt::Point{across, from}, depth);
  bug->rotation = entry_turn(side);
  pushed_ = bug->ref();

  if (auto* gone = train_.back().as<game::Ball>()) {
    const rt::Point drift = leave_velocity(side);
    gone->dx = drift.x;
    gone->dy = drift.y;
    gone->start("dissappear");
  }
  for (int k = n_ - 1; k > 0; --k) cell(line_cell(m.at, k, n_)) = train_[static_cast<size_t>(k - 1)];
  cell(line_cell(m.at, 0, n_)) = pushed_;
  if (rt::Stage* s = stage()) sound("bugs_hit_" + std::to_string(1 + s->random(3)));
}

void LessonBoard::slide(int t) {
  rt::Clip* bug = pushed_.get();
  if (!bug) return;
  const Side side = move_->at.side;
  const double from = slide_start(side, n_);
  const double at = rt::ease(rt::Easing::RegularOut, t, from, slide_end(side, n_) - from, kSlideTicks);
  double rt::Clip::*axis = game::is_row(side) ? &rt::Clip::x : &rt::Clip::y;
  bug->*axis = at;
  if (!train_moves(side, at, n_)) return;
  // The line rides ahead of the new bug, the far bug too until it has dropped away.
  for (int k = 0; k < n_; ++k) {
    if (rt::Clip* b = train_[static_cast<size_t>(k)].get()) b->*axis = at + push_sign(side) * kCell * (k + 1);
  }
}

void LessonBoard::glow(int t) {
  const std::vector<Cell>& group = move_->group;
  for (size_t k = 0; k < group.size(); ++k) {
    const std::string name = "glow" + std::to_string(k);
    rt::Clip* g = child_ptr(name);
    if (!g) {
      g = create<rt::Clip>(name, kGlowDepth + static_cast<int>(k));
      g->symbol = "lesson_glow";
      const rt::Point p = cell_centre(group[k]);
      g->x = p.x;
      g->y = p.y;
    }
    g->art_frame = t;
  }
}

void LessonBoard::blow() {
  const Move& m = *move_;
  for (size_t k = 0; k < m.group.size(); ++k) {
    if (rt::Clip* g = child_ptr("glow" + std::to_string(k))) g->remove();
  }
  bool bomb_went = false;
  for (const Cell& c : m.group) {
    game::Ball* bug = bug_at(c);
    if (!bug) continue;
    if (game::is_bomb_frame(bug->current_frame())) {
      bug->start("blow");
      bomb_ = c;
      bomb_went = true;
    } else if (m.bomb_made && *m.bomb_made == c) {
      bug->showbomb = true;  // it gathers itself and takes its bomb frame
      bug->start("chainblow");
      continue;
    } else {
      bug->start("chainblow");
    }
    cell(c) = {};
  }
  sound("pop");
  rt::Stage* s = stage();
  if (m.chainblow_sounds && s) {
    for (int k = 0; k < 3; ++k) sound("chainblow_" + std::to_string(1 + s->random(3)));
  }
  if (bomb_went) {
    if (s) sound("bomb_" + std::to_string(1 + s->random(3)));
    blast_at_ = t_ + kBlastDelay;
    end_at_ = std::max(end_at_, blast_at_ + game::kChainblowTicks + kRestTicks);
  }
}

void LessonBoard::blast() {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const Cell c{bomb_->x + dx, bomb_->y + dy};
      if (game::Ball* bug = bug_at(c)) {
        bug->start("chainblow");
        cell(c) = {};
      }
    }
  }
}

void LessonBoard::drop(int t) {
  const auto& drops = move_->drops;
  const int ticks = static_cast<int>(kDropHeight / kDropSpeed);
  if (t == 0) {
    dropping_.clear();
    for (const auto& [c, frame] : drops) {
      const rt::Point p = cell_centre(c);
      const int depth = kFirstAddedDepth + added_++;
      game::Ball* bug = add_bug(frame, {p.x, p.y - kDropHeight}, depth);
      bug->alpha = 0;
      cell(c) = bug->ref();
      dropping_.push_back(bug->ref());
    }
    return;
  }
  if (t > ticks) return;
  for (const rt::ClipRef& r : dropping_) {
    if (rt::Clip* b = r.get()) {
      b->y += kDropSpeed;
      b->alpha = std::min(100.0, 100.0 * t / (ticks / 2.0));
    }
  }
}

}  // namespace orvik::lessons
