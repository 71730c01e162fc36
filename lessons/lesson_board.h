// LessonBoard: a small board of bug clips on a lesson (the demonstration board `bc2` and the
// scripted player's board `bc`): its start colours, and a move played as a fixed animation —
// the push with its train (a strong bug's over several cells), a rainbow's flight recolouring a
// line, then the glow, the blows, a bomb's blast, a destroyer's colour clear and the bugs
// dropping in.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/ball.h"
#include "lessons/lesson_geometry.h"
#include "runtime/clip.h"

namespace orvik::lessons {

// A move as both boards play it.
struct Move {
  EntryPoint at;  // the side it comes from and the line it enters
  int bug = 1;    // the colour frame of the bug pushed in
  // The cells that glow and blow once the push has ended (empty: nothing blows). A bomb among
  // them blows and, a little later, blasts its eight neighbours.
  std::vector<Cell> group{};
  // The group's cell that turns into a bomb instead of vanishing.
  std::optional<Cell> bomb_made{};
  // New bugs (cell, colour frame) that drop in once the group is gone.
  std::vector<std::pair<Cell, int>> drops{};
  // Three "chainblow_" sounds go with the "pop" of the group.
  bool chainblow_sounds = true;
  // The bonus bugs' moves. A strong bug drives the line on `power` cells (with "power_start"),
  // leaving the cells behind it empty. A rainbow bug flies across the line instead of pushing,
  // giving every bug it passes a random colour. A destroyer takes the colour of the bug it hits;
  // after its glow every bug of that colour goes with it.
  int power = 1;
  bool rainbow = false;
  bool destroyer = false;
  // Ticks the result stays before the move counts as played (after the rest that follows a
  // group).
  int linger = 0;
};

// Ticks of a move's parts (the push takes kSlideTicks).
inline constexpr int kGlowTicks = 21;
inline constexpr int kDestroyerGlowTicks = 17;
inline constexpr int kDestroyerWait = 6;  // from the end of its glow to the blow
inline constexpr int kBlastDelay = 6;   // from the bomb's blow to its neighbours'
inline constexpr double kDropHeight = 300;
inline constexpr double kDropSpeed = 30;  // pixels a tick
inline constexpr int kRestTicks = 10;     // the result stays a moment before the move counts as played

class LessonBoard : public rt::Clip {
 public:
  // An n-by-n board; `start` holds the colour frames row by row from the top, each from the left.
  LessonBoard(int n, std::vector<int> start);

  int size() const { return n_; }
  // Puts the start bugs back ("ball_" + (n·y + x) at that depth, each turned by random(4) × 90°)
  // and drops any move under way.
  void rebuild();
  // Plays a move; `done` runs once its animation has run out.
  void play(const Move& m, std::function<void()> done);
  bool playing() const { return static_cast<bool>(move_); }
  // Stops the move where it stands, for good (until the next rebuild).
  void halt() { halted_ = true; }
  bool halted() const { return halted_; }

  game::Ball* bug_at(Cell c) const;
  // The colour frame of the cell's bug, 0 when empty.
  int frame_at(Cell c) const;

  // Draws the 1-px outline round a line in `rgb` (on a clip above the bugs).
  void draw_outline(EntryPoint e, uint32_t rgb);
  rt::Clip& outline() const { return *outline_; }

 private:
  rt::ClipRef& cell(Cell c) { return cells_[static_cast<size_t>(n_ * c.y + c.x)]; }
  const rt::ClipRef& cell(Cell c) const { return cells_[static_cast<size_t>(n_ * c.y + c.x)]; }
  game::Ball* add_bug(int frame, rt::Point at, int depth);
  // The move's bug, 1.5 cells outside the entry end of its line.
  game::Ball* add_entering_bug(int frame);
  void sound(const std::string& name);
  void step();
  void push();
  void slide(int t);
  void launch_rainbow();
  void fly(int t);
  void glow(int t);
  void clear_glow();
  void blow();
  void blast();
  void drop(int t);

  int n_;
  std::vector<int> start_;
  std::vector<rt::ClipRef> cells_;
  rt::Clip* outline_;
  bool halted_ = false;
  int added_ = 0;  // bugs added by moves, named and placed from depth 100 on

  // The move under way.
  std::optional<Move> move_;
  std::function<void()> done_;
  int t_ = 0;
  int glow_end_ = 0, blow_at_ = 0, blast_at_ = 0, drop_at_ = 0, end_at_ = 0;
  std::vector<rt::ClipRef> train_;  // the line's bugs from its entry end, as they stood
  rt::ClipRef pushed_;  // the bug the move brings in
  int hit_colour_ = 0;  // the colour digit of the bug it hits first
  std::optional<Cell> bomb_;  // the bomb of the group, once it blows
  std::vector<rt::ClipRef> dropping_;
};

}  // namespace orvik::lessons
