// BugBoard: a square board of bug clips and the rules that play on it — the resolution pass with
// its new bombs, the bombs' chain of blasts and the destroyer's colour clear (resolution.cpp),
// the falls and the refill (falls.cpp), and a shot's push or the rainbow's crossing of a line
// (shots.cpp). The game clip plays them on its six-by-six board and the playable lessons on a
// four-by-four one; each owner says where its bugs live, which clip's frames are the states of
// play, and what a pass scores.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/gun_rules.h"
#include "runtime/clip.h"

namespace orvik::game {

inline constexpr double kCellPitch = 60;
inline constexpr int kPushTicks = 5;  // the push shot's tween

// The states of play, the same frames on every clip that plays a board.
inline constexpr int kFrameResolve = 2;
inline constexpr int kFrameFalls = 3;   // `falls`
inline constexpr int kFrameRefill = 4;
inline constexpr int kFrameCheck = 5;   // `check`
inline constexpr int kFrameGun = 6;     // `gun`

class BugBoard {
 public:
  explicit BugBoard(int n);
  virtual ~BugBoard() = default;
  BugBoard(const BugBoard&) = delete;
  BugBoard& operator=(const BugBoard&) = delete;

  int board_size() const { return n_; }

  // ---- the board -----------------------------------------------------------------------------
  // `balls[i][j]`: column i, row j. A removed bug stays referenced but reads as having no frame.
  std::vector<std::vector<rt::ClipRef>> balls;
  bool on_board(int i, int j) const { return i >= 0 && i < n_ && j >= 0 && j < n_; }
  // The cell's reference; an empty handle off the board.
  rt::ClipRef cell(int i, int j) const;
  // The cell's bug when it has a frame number, else nullptr (the board's emptiness test).
  Ball* bug_at(int i, int j) const;
  int frame_at(int i, int j) const;
  // Writes off the board are lost.
  void set_cell(int i, int j, rt::ClipRef bug);
  void set_cell(int i, int j, Ball* bug);
  // Empties every cell (the bugs stay where they are until someone removes them).
  void clear_cells();
  // A new bug "ball" + `balls_count` in the board's container at depth `balls_count` (which then
  // counts up), at (at_x, at_y), still, unturned.
  Ball* add_bug(int frame_number, double at_x, double at_y);
  int balls_count = 0;
  int COLORS_COUNT = 8;
  // Finishes every board bug whose animation ends on this tick, so what looks at the board next
  // sees it as it will be.
  void settle_board();

  // The bomb and web operations on a bug: a plain bug becomes the bomb of its colour (frame
  // number + 20, `bomb`); a web locks silently (at once) or animated (9 ticks, sounding `lock` as
  // it starts closing), or opens. A cell without a web (empty, or a landed destroyer) counts as
  // caged.
  static void make_bomb(Ball& bug);
  static void lock_silently(Ball& bug);
  static void lock_animated(Ball& bug);
  static void open_cage(Ball& bug);
  static bool cell_caged(const Ball* bug);

  // ---- the resolution pass -------------------------------------------------------------------
  // One check of the board: `total` false only counts (and sets the marks); true is a
  // resolution pass with all its effects. Returns `ok`.
  int check_balls(bool total);
  // The check in progress: `ok`, the next bug's points `_sc`, a bomb went off `blow`, the last
  // bug that started to blow `ball`, and the bombs still exploding plus pending last victims.
  int ok = 0;
  double _sc = 1;
  bool blow = false;
  rt::ClipRef ball;
  int inaction = 0;
  // The colour the pass after a destroyer shot clears.
  std::optional<int> bonus20;
  // A bomb has exploded since the last pass that found no group.
  bool bombexplode = false;

  // ---- falls and refill ----------------------------------------------------------------------
  // The falls: every column packs its bugs against the bottom row; they fall in 5 ticks, then
  // the refill state. The refill: a plain bug in every empty cell, dropped in over 6 ticks, then
  // a new pass. Both animate on the state clip's per-tick handler.
  void start_falls();
  void start_refill();
  std::vector<rt::ClipRef> fallballs;  // the bugs moving
  int frame = 0;                       // ticks of the fall or refill so far

  // ---- shots ---------------------------------------------------------------------------------
  // Cells the push shot drives the line on.
  int power = 1;
  // The push of `loaded` (the gun's bug) into a line by `power` cells: the last `power` bugs of
  // the line fall away off the far end and the shot bug slides in with the line ahead of it; a
  // destroyer takes the colour it hits. At its end the pass follows at once for a destroyer,
  // the falls for every other bug. Returns the shot bug.
  Ball* push_shot(EntryPoint e, const Ball& loaded);
  // The rainbow's crossing of a line, `state` being its flight ("shoot", or the shorter "shoot2"):
  // every bug it passes takes a random colour of its own kind; a pass follows. Returns the
  // rainbow.
  Ball* rainbow_shot(EntryPoint e, const Ball& loaded, const std::string& state);

 protected:
  // ---- what the owner provides ---------------------------------------------------------------
  // The container the bugs live in (`balls_cont`).
  virtual rt::Clip& container() = 0;
  // The clip whose frames are the states of play (2 to 6) and whose per-tick handler runs the
  // falls and the refill.
  virtual rt::Clip& state_clip() = 0;
  virtual void snd(const std::string& name) = 0;
  virtual int random(int n) = 0;
  // Runs a per-tick job for the rainbow's crossing.
  virtual void run_shot_ticks(std::function<bool(int)> step) = 0;
  // What a pass does besides the board: the points of a destroyed bug, and the end of a pass.
  virtual void add_score(double) {}
  // Called right after each add_score of a destroyed bug, with that bug: where the points came from.
  virtual void scored(const Ball&) {}
  virtual void pass_ended() {}
  // A new bomb first gathers itself in a burst and takes its bomb frame a tick after it (the
  // adventure), or takes it at once.
  virtual bool bomb_gathers_first() const { return false; }
  // The sound of a bomb set off by another bomb of chain depth `det`.
  virtual std::string chain_bomb_sound(int det) const;
  // The game has stopped: blasts do nothing any more.
  virtual bool stopped() const { return false; }

  void go_falls();

 private:
  void resolve();
  void explode(Ball& bomb, int i, int j, int det);
  void blast(const rt::ClipRef& bomb_ref);
  bool cleared_by_destroyer(int frame_number) const;
  Ball* shot_bug(int frame_number, const Ball& loaded, EntryPoint e);
  void go(int state);

  int n_;
};

}  // namespace orvik::game
