// BugBoard: the board array and its cell operations, new bugs, and the way between states.
#include "game/bug_board.h"

#include "game/ball_anim.h"
#include "game/bug_kind.h"

namespace orvik::game {

// Keeps a square array of clip references, column first, and turns cell requests into checked
// reads and writes, so callers may probe past the edges. The bugs themselves live in the owner's
// container: overwriting or clearing a cell drops the reference and leaves the clip there. Play
// advances by sending the owner's state clip to another frame.
BugBoard::BugBoard(int n)
    : balls(static_cast<size_t>(n), std::vector<rt::ClipRef>(static_cast<size_t>(n))), n_(n) {}

rt::ClipRef BugBoard::cell(int i, int j) const {
  return on_board(i, j) ? balls[static_cast<size_t>(i)][static_cast<size_t>(j)] : rt::ClipRef();
}

// A removed bug may still be referenced, so the frame test, not the reference, decides whether the
// cell is empty.
Ball* BugBoard::bug_at(int i, int j) const {
  if (!on_board(i, j)) return nullptr;
  const rt::ClipRef& r = balls[static_cast<size_t>(i)][static_cast<size_t>(j)];
  return r.has_frame() ? r.as<Ball>() : nullptr;
}

int BugBoard::frame_at(int i, int j) const { return cell(i, j).frame(); }

void BugBoard::set_cell(int i, int j, rt::ClipRef bug) {
  if (on_board(i, j)) balls[static_cast<size_t>(i)][static_cast<size_t>(j)] = std::move(bug);
}

void BugBoard::set_cell(int i, int j, Ball* bug) { set_cell(i, j, bug ? bug->ref() : rt::ClipRef()); }

void BugBoard::clear_cells() {
  for (auto& column : balls) {
    for (auto& c : column) c = {};
  }
}

Ball* BugBoard::add_bug(int frame_number, double at_x, double at_y) {
  // One counter gives both name and depth, so neither repeats until balls_count is reset.
  auto* b = container().create<Ball>("ball" + std::to_string(balls_count), balls_count);
  ++balls_count;
  b->goto_and_stop(frame_number);
  b->x = at_x;
  b->y = at_y;
  b->hold();
  return b;
}

void BugBoard::settle_board() {
  for (int i = 0; i < n_; ++i) {
    for (int j = 0; j < n_; ++j) {
      if (Ball* b = bug_at(i, j)) b->anim().settle();
    }
  }
}

void BugBoard::make_bomb(Ball& bug) {
  // Without this a second call would shift the frame again; a plain 3 becomes 23.
  if (!is_plain(bug.current_frame())) return;
  bug.goto_and_stop(bug.current_frame() + kBombOffset);
  bug.bomb = true;
}

void BugBoard::lock_silently(Ball& bug) {
  // Goes straight to the locked frame, where lock_animated plays towards it from frame 1.
  if (Cage* c = bug.cage()) c->goto_and_stop(10);
}

void BugBoard::lock_animated(Ball& bug) {
  if (Cage* c = bug.cage()) c->goto_and_play(1);
}

void BugBoard::open_cage(Ball& bug) {
  if (Cage* c = bug.cage()) c->goto_and_stop(1);
}

bool BugBoard::cell_caged(const Ball* bug) {
  const Cage* c = bug ? bug->cage() : nullptr;
  // Counting a missing web as caged keeps the board fill from choosing a cell it could not lock.
  return !c || c->caged();
}

std::string BugBoard::chain_bomb_sound(int det) const { return "bomb_" + std::to_string(det); }

void BugBoard::go(int state) { state_clip().goto_and_stop(state); }

void BugBoard::go_falls() {
  // Once the falls state is reached, further calls neither settle the board nor enter the state
  // again.
  if (state_clip().current_frame() == kFrameFalls) return;
  // Settling comes first so that the falls start from finished animations.
  settle_board();
  go(kFrameFalls);
}

}  // namespace orvik::game
