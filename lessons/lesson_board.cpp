// LessonBoard: the start bugs and a move's animation, tick by tick.
#include "lessons/lesson_board.h"

#include <algorithm>

#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "runtime/stage.h"
#include "runtime/tween.h"

namespace orvik::lessons {
namespace {

// Plays one scripted move at a time on a grid of bug clips, driven by a tick counter. Starting a
// move copies it, pushes or launches its bug and works out on which ticks the later parts begin;
// the frame handler then runs the parts due on each tick. The grid changes at once while the clips
// catch up, so it tells what a cell holds, not where a clip is drawn. The constructor leaves the
// cells empty, so a rebuild comes before the first move.
constexpr int kFirstAddedDepth = 100;
constexpr int kGlowDepth = 50000;
constexpr int kOutlineDepth = 60000;

}  // namespace

// `start` must hold at least n * n frames, because rebuild reads one for every cell.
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
  // Removal changes the child list, so the loop walks a snapshot. The outline stays because
  // `outline_` is a raw pointer set once in the constructor.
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

void LessonBoard::draw_outline(EntryPoint e, uint32_t rgb) { lessons::draw_outline(outline_->graphics(), e, n_, rgb); }

// ---- a move ------------------------------------------------------------------------------------

void LessonBoard::play(const Move& m, std::function<void()> done) {
  move_ = m;
  done_ = std::move(done);
  t_ = 0;
  bomb_.reset();
  glow_end_ = blow_at_ = blast_at_ = drop_at_ = 0;
  if (m.rainbow) {
    launch_rainbow();
  } else {
    push();  // a destroyer's push finds the group it clears
  }
  // The timetable: the push or flight, then the glow at the group and its blow, a bomb's blast,
  // the drops.
  int last = m.rainbow ? game::kRainbowShoot2Ticks : kSlideTicks;
  // For a plain push with a group the glow ends on tick 5 + 21 = 26 and the blow comes on 27; for
  // a destroyer these are 22 and 29. The copy's group is tested, not `m.group`, because push fills
  // in a destroyer's group there.
  if (!move_->group.empty()) {
    glow_end_ = kSlideTicks + (m.destroyer ? kDestroyerGlowTicks : kGlowTicks);
    blow_at_ = glow_end_ + (m.destroyer ? kDestroyerWait : 0) + 1;
    last = blow_at_ + game::kChainblowTicks;
    if (!m.drops.empty()) {
      drop_at_ = last;
      last = drop_at_ + static_cast<int>(kDropHeight / kDropSpeed);
    }
    last += kRestTicks;
  }
  end_at_ = last + m.linger;
}

void LessonBoard::step() {
  if (halted_ || !move_) return;
  ++t_;
  if (move_->rainbow) {
    if (t_ <= game::kRainbowShoot2Ticks) fly(t_);
  } else if (t_ <= kSlideTicks) {
    slide(t_);
  }
  if (glow_end_ && t_ > kSlideTicks && t_ <= glow_end_) glow(t_ - kSlideTicks);
  if (glow_end_ && t_ == glow_end_ + 1) clear_glow();
  // `blow_at_` stays 0 when nothing blows, and `t_` is at least 1 here, so no extra test is
  // needed.
  if (t_ == blow_at_) blow();
  if (blast_at_ && t_ == blast_at_) blast();
  if (drop_at_ && t_ >= drop_at_) drop(t_ - drop_at_);
  if (t_ >= end_at_) {
    // The move is cleared and the callback taken out before it runs, so it can rebuild the board
    // and play the next move without wiping that move or destroying itself.
    move_.reset();
    if (auto done = std::exchange(done_, nullptr)) done();
  }
}

game::Ball* LessonBoard::add_entering_bug(int frame) {
  const Side side = move_->at.side;
  const rt::Point from = game::shot_start(move_->at, n_);
  game::Ball* bug = add_bug(frame, from, kFirstAddedDepth + added_++);
  bug->rotation = entry_turn(side);
  pushed_ = bug->ref();
  return bug;
}

// Shifts the cells at once and leaves moving the clips to slide. Power may be at most `n_`, or the
// first loop below would index before the train's start.
void LessonBoard::push() {
  Move& m = *move_;
  const Side side = m.at.side;
  const int p = m.power;
  train_.clear();
  for (int k = 0; k < n_; ++k) train_.push_back(cell(line_cell(m.at, k, n_)));
  hit_colour_ = game::colour_digit(train_.front().frame());
  add_entering_bug(m.bug);

  // The last `p` bugs are knocked off the far end; the rest move on `p` cells, the new bug
  // takes the cell before them and the cells behind it stay empty.
  for (int k = n_ - p; k < n_; ++k) {
    if (auto* gone = train_[static_cast<size_t>(k)].as<game::Ball>()) {
      const rt::Point drift = leave_velocity(side);
      gone->dx = drift.x;
      gone->dy = drift.y;
      gone->start("dissappear");
    }
  }
  for (int k = n_ - 1; k >= 0; --k) {
    rt::ClipRef& c = cell(line_cell(m.at, k, n_));
    // With four cells and power 2, old bugs 0 and 1 move to cells 2 and 3, the new bug takes cell
    // 1 and cell 0 is emptied.
    c = k >= p ? train_[static_cast<size_t>(k - p)] : k == p - 1 ? pushed_ : rt::ClipRef();
  }
  if (m.destroyer) {
    // Every bug of the colour it hits goes, and the destroyer with them.
    m.group.clear();
    const Cell entry = line_cell(m.at, p - 1, n_);
    for (int row = 0; row < n_; ++row) {
      for (int col = 0; col < n_; ++col) {
        const Cell c{col, row};
        // The cells are already shifted, so bugs knocked off are not counted. The entry cell is
        // added by position, and a hit colour of 0 matches nothing, leaving the destroyer alone in
        // the group.
        if (c == entry || (hit_colour_ && game::colour_digit(frame_at(c)) == hit_colour_)) m.group.push_back(c);
      }
    }
  }
  if (p > 1) sound("power_start");
  if (rt::Stage* s = stage()) sound("bugs_hit_" + std::to_string(1 + s->random(3)));
}

void LessonBoard::slide(int t) {
  rt::Clip* bug = pushed_.get();
  if (!bug) return;
  const Side side = move_->at.side;
  const rt::Point start = game::shot_start(move_->at, n_);
  const double from = game::is_row(side) ? start.x : start.y;
  const double to = game::shot_landing(side, move_->power, n_);
  const double at = rt::ease(rt::Easing::RegularOut, t, from, to - from, kSlideTicks);
  double rt::Clip::*axis = game::is_row(side) ? &rt::Clip::x : &rt::Clip::y;
  bug->*axis = at;
  if (!game::past_threshold(side, at, n_)) return;
  if (move_->destroyer) bug->goto_and_stop(game::landed_destroyer_frame(hit_colour_));
  // The line rides ahead of the new bug, the far bugs too until they have dropped away.
  for (int k = 0; k < n_; ++k) {
    // Bug k ends k + 1 cells beyond the new bug, on the cell push gave it: with power 2, bug 0
    // stops on cell 2.
    if (rt::Clip* b = train_[static_cast<size_t>(k)].get()) b->*axis = at + push_sign(side) * kCell * (k + 1);
  }
}

// The rainbow bug is tracked through `pushed_` alone and gets no cell, so the line's cells keep
// their bugs.
void LessonBoard::launch_rainbow() { add_entering_bug(game::kRainbow)->start("shoot2"); }

void LessonBoard::fly(int t) {
  game::Ball* rainbow = pushed_.as<game::Ball>();
  if (!rainbow) return;
  const Side side = move_->at.side;
  const rt::Point start = game::shot_start(move_->at, n_);
  const double along = push_sign(side) * game::rainbow_travel(t);
  if (game::is_row(side)) {
    rainbow->x = start.x + along;
  } else {
    rainbow->y = start.y + along;
  }
  const int k = game::rainbow_cell(t);
  rt::Stage* s = stage();
  if (k < 0 || k >= n_ || !s) return;
  if (game::Ball* b = bug_at(line_cell(move_->at, k, n_))) {
    b->goto_and_stop(game::recoloured(b->current_frame(), s->random(8)));
  }
}

void LessonBoard::glow(int t) {
  const std::vector<Cell>& group = move_->group;
  for (size_t k = 0; k < group.size(); ++k) {
    const std::string name = "glow" + std::to_string(k);
    rt::Clip* g = child_ptr(name);
    // Made on the first glow tick, then found by name; clear_glow builds the same names from the
    // group's size.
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

void LessonBoard::clear_glow() {
  for (size_t k = 0; k < move_->group.size(); ++k) {
    if (rt::Clip* g = child_ptr("glow" + std::to_string(k))) g->remove();
  }
}

void LessonBoard::blow() {
  const Move& m = *move_;
  clear_glow();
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
      // Skipping the reset below keeps this bug in its cell, where it stays on as the bomb.
      continue;
    } else {
      bug->start("chainblow");
    }
    cell(c) = {};
  }
  sound("pop");
  if (m.destroyer) sound("destroyer_blow");
  rt::Stage* s = stage();
  if (m.chainblow_sounds && s) {
    for (int k = 0; k < 3; ++k) sound("chainblow_" + std::to_string(1 + s->random(3)));
  }
  if (bomb_went) {
    if (s) sound("bomb_" + std::to_string(1 + s->random(3)));
    blast_at_ = t_ + kBlastDelay;
    // Whether a bomb goes is found out only now, so the end moves back if the blast would outlast
    // the timetable.
    end_at_ = std::max(end_at_, blast_at_ + game::kChainblowTicks + kRestTicks);
  }
}

void LessonBoard::blast() {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const Cell c{bomb_->x + dx, bomb_->y + dy};
      // Cells off the board and empty ones give null, the bomb's own included since blow cleared
      // it; a bomb at (0, 0) reaches three neighbours.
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
  // Ten steps of 30 cover the 300 pixels exactly; a further step would carry the bugs past their
  // cells.
  if (t > ticks) return;
  for (const rt::ClipRef& r : dropping_) {
    if (rt::Clip* b = r.get()) {
      b->y += kDropSpeed;
      // Full opacity comes halfway down: tick 1 gives 20, tick 5 gives 100, and the cap holds it
      // there.
      b->alpha = std::min(100.0, 100.0 * t / (ticks / 2.0));
    }
  }
}

}  // namespace orvik::lessons
