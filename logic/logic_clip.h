// LogicClip: the whole logic mode in one clip — its six state frames, the board of small bugs over
// the target tiles, the gun, the queue and legend, the pause menu, the level-complete panel and
// the game-complete picture. The rules themselves live on plain data in puzzle.h and gun_path.h.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/ball.h"
#include "logic/gun_path.h"
#include "logic/puzzle.h"
#include "game/tutor_host.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::logic {

class LogicMenu;

// The clip's frames: its states.
inline constexpr int kFrameSetUp = 1;
inline constexpr int kFrameCheck = 2;
inline constexpr int kFrameGun = 3;  // `gun`
inline constexpr int kFrameLevelDone = 4;
inline constexpr int kFrameGameDone = 5;
inline constexpr int kFrameNextLevel = 6;
inline constexpr int kLogicFrames = 6;

// Where the root puts the clip; clip coordinates are stage coordinates less this.
inline constexpr double kClipX = 320, kClipY = 120;
// Bugs are the board game's bug drawn at 40 px instead of 60.
inline constexpr double kSmallBugScale = 100.0 * 40 / 60;
// A release shoots only right of the queue and legend and above the menu button's strip.
inline constexpr double kShootMinStageX = 220, kShootMaxStageY = 580;

// The linkage name of the logic lesson; the clip shows a stand-in while no lesson is registered.
inline constexpr const char* kLogicTutorSymbol = "logic_tutor";
// Where a lesson goes: depth 0 lies above everything the clip places itself (all at negative
// depths), at clip (-190, 10), stage (130, 130).
inline constexpr int kTutorDepth = 0;
inline constexpr double kTutorX = -190, kTutorY = 10;

// Depths of the clip's own children.
namespace depth {
inline constexpr int kFon = -100, kLevelCaption = -96, kLevelField = -95, kTiles = -90, kBugs = -80,
                     kTileMarks = -78, kOutline = -75, kGun = -70, kQueueSlot = -65, kSwap = -58, kLegend = -55, kLegendCount = -53,
                     kMenuButton = -30, kMenu = -20, kEndPanel = -10, kGameDone = -5;
}  // namespace depth

// The gun: 221 frames round the board, its loaded bug `ball` placed by the frame.
class LogicGun : public rt::Clip {
 public:
  LogicGun();
  game::Ball* ball = nullptr;
  // The line it faces, as `xx`, `yy` and `dir` name it.
  Line line;
  int xx = 0, yy = 0;
  std::string dir = "left";
  bool ready_to_shoot = false;

 private:
  void pose();
};

class LogicClip : public rt::Clip, public game::SoundHost, public game::TutorHost {
 public:
  // Takes `level` from the root's `last_lev` (a level outside 1..9 starts level 1); `score` is 0.
  explicit LogicClip(rt::Stage& stage);

  // ---- state -------------------------------------------------------------------------------------
  int level = 1;
  int level_ = 1;  // the level on show
  int score = 0;
  int cur_lev_score = 0;
  bool level_complete = false;
  bool already_tutored = false;
  bool zpressed = false;     // paused with the menu button
  bool mouseDowned = false;  // held since a press on the armed gun
  int dframe = 1;
  int balls_count = 0;
  // The level's board as colour indices, the queue `nextbugs`, the counts `bugs1`/`bugs2`, the
  // undo stacks and `moves`.
  Puzzle puzzle;
  // `colors[0]` the background colour frame, `colors[1]` the pattern colour frame.
  std::array<int, 2> colors{1, 1};

  // ---- children ------------------------------------------------------------------------------------
  rt::Clip* fon = nullptr;
  rt::Clip* rect_cont = nullptr;
  // Over the bugs, each tile's colour marked in its cell's corners, where a bug cannot hide it.
  rt::Clip* tile_marks = nullptr;
  rt::Clip* balls_cont = nullptr;
  rt::Clip* bc = nullptr;  // the aim outline
  LogicGun* gun = nullptr;
  std::array<game::Ball*, 5> next_ball{};
  rt::Clip* swap_balls = nullptr;
  game::Ball* bug1 = nullptr;
  game::Ball* bug2 = nullptr;
  // `balls[x][y]`: the bug of column x, row y.
  rt::ClipRef balls[kBoardSize][kBoardSize];
  LogicMenu* menu() const;

  // ---- operations ----------------------------------------------------------------------------------
  // The lesson's hand-back: runs `level1` once after the first set-up's lesson; unset otherwise.
  std::function<void()> tutor_complete;
  // What the undo button calls: `_undo_pressed` while playing, unset while paused.
  std::function<void()> undo_pressed;
  void call_tutor_complete() override;

  void level1();
  void check_matrix();
  void pausegame();
  void resumegame();
  void _undo_pressed();
  // Entry 0 to 5, 1..5 forward; `replay` restarts the loaded bug's arrival (the click does, the key
  // does not).
  void rotate_queue(bool replay);
  // Shows the logic lesson at depth 0 (the help page's button; the first set-up sets
  // `tutor_complete` itself).
  void show_tutor();
  // The menu's restart: the same level afresh, the total kept.
  void restart_level();
  // The menu's exit: the score and level to the host, then the high scores.
  void exit_game();
  // The root goes back to its `main` state.
  void go_main();

  bool armed() const;
  bool paused() const { return paused_; }
  bool sliding() const { return sliding_; }

  // ---- services ------------------------------------------------------------------------------------
  void snd(const std::string& name) override;
  void music(const std::string& name);
  // Where sounds and music go; unset sends them to the movie root.
  std::function<void(const std::string&)> sound_sink, music_sink;
  rt::Stage& stage_ref() const { return stage_; }

 private:
  void set_up();
  void build_hud();
  void build_level_clips();
  void remove_level_clips();
  void gun_state();
  void level_done();
  void game_done();
  void next_level();

  // The gun (logic_gun.cpp).
  void aim();
  void draw_outline();
  // While the gun follows the pointer on an uncovered board: a point off each end of every line.
  std::optional<rt::KeyAim> keyboard_aim() const;
  void on_press();
  void on_release();
  void arm_gun();
  void shoot(Line line);
  void show_queue();

  rt::Stage& stage_;
  bool paused_ = false;
  bool sliding_ = false;
  // What `pausegame` took from the gun and the outline, for `resumegame` to give back.
  rt::Handler saved_down_, saved_up_, saved_aim_, saved_outline_;
};

// The factory the movie registers as "logic_clip".
rt::ClipPtr make_logic_clip(rt::Stage& stage);

// `last_lev` as a level: 1..9, or 1 for anything else (a player without a record).
int start_level_of(const rt::Value& last_lev);

}  // namespace orvik::logic
