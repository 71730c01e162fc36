// GameClip: the clip that runs one adventure or endless game — its children on the stage, its
// eleven state frames, the board array `balls`, the board operations and the game variables.
// The two games are one design with a mode flag; the rules of each state live in their own
// files (board_fill.cpp, line_check.cpp, webs.cpp, game_flow.cpp, adventure.cpp, endless.cpp),
// the gun in gun.cpp, the board's passes, falls and shots in BugBoard (bug_board.h), and the
// rules that need no clip in gun_rules, push_rules, next_bug, adventure_rules and endless_rules.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ball.h"
#include "game/board_rules.h"
#include "game/bug_board.h"
#include "game/gun_rules.h"
#include "game/push_rules.h"
#include "game/tutor_host.h"
#include "game/turn_hud.h"
#include "movie/root/tuning.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime/tween.h"

namespace orvik::game {

class TimeBar;
class GameMenu;
class ComboClip;
class AdventureMap;
struct SubLevel;

enum class Mode { Adventure, Endless };

inline constexpr double kBoardX = 365, kBoardY = 140;  // stage centre of cell (0, 0) once a board is in
inline constexpr double kBoardEntryY = -480;
inline constexpr int kBoardEntryFrames = 10;
inline constexpr double kTimeFull = 192;
inline constexpr int kFlyApartTicks = 40;  // the finished board flies apart

// The game clip's frames: the states of play (2 to 6 in bug_board.h).
inline constexpr int kFrameSetUp = 1;
inline constexpr int kFrameLevelDone = 7;
inline constexpr int kFrameNextLevel = 8;
inline constexpr int kFrameGameOver = 10;  // `gameover`
inline constexpr int kFrameGameDone = 11;
inline constexpr int kGameFrames = 11;

// Depths of the game clip's children: all below 0, so that a lesson attached at depth 0 (or at
// the small positive depths of the basic course's chain) lies above the whole game.
namespace depth {
inline constexpr int kBase = -1000;
inline constexpr int kBackground = kBase + 1, kLevelPlate = kBase + 2, kScorePlate = kBase + 3,
                     kHudLabels = kBase + 4, kTimeBar = kBase + 5, kScore = kBase + 6, kLevelText = kBase + 7,
                     kBoard = kBase + 10, kRefuseFlash = kBase + 11, kNextSlot = kBase + 19, kGun = kBase + 20, kNextBall = kBase + 21,
                     kSwap = kBase + 22, kFlyBall = kBase + 23, kTmpBall = kBase + 24, kHintButton = kBase + 30,
                     kMenuButton = kBase + 31, kBonusText = kBase + 40, kCombo = kBase + 41,
                     kRescueCall = kBase + 42, kCallout = kBase + 45, kPoints = kBase + 46, kMap = kBase + 50,
                     kMenu = kBase + 60, kMenuText = kBase + 61, kCheckTicker = kBase + 70, kWebTicker = kBase + 71,
                     kReloadTicker = kBase + 72, kFlyInTicker = kBase + 73, kShotTicker = kBase + 74,
                     kTimeTicker = kBase + 75, kFlyApartTicker = kBase + 76;
// Lessons go at depth 0 under the instance name `tutor1`.
inline constexpr int kLesson = 0;
// The hint arrow lies above the board's bugs (inside `balls_cont`), below those raised to burst
// or fall away.
inline constexpr int kArrowDepth = 65535;
}  // namespace depth

// Ticks the turn's moving parts take.
inline constexpr int kFlyTicks = 16;      // the reload and the next bug's fly-in
inline constexpr int kChecksPerTick = 3;  // line-check steps per tick
inline constexpr int kWebChanceTicks = 90;
inline constexpr int kHintCost = 30;
// The gun ignores the mouse on the strip of buttons at the bottom.
inline constexpr double kGunMouseLimitY = 580;
// Where the board's bugs may be drawn, on the stage: right of the left panel (where the gun's
// path begins), below the frieze, above the strip of buttons. Bugs dropping in from above, or
// knocked off the board, never cross the HUD; a shot still leaves the gun on the rim in sight.
inline constexpr rt::Rect kPlayfield{217, 87, 800, kGunMouseLimitY};

enum class Line { Row, Column };

// What a board fill does besides the pattern (see fill_board).
struct FillOptions {
  bool per_cell_readouts = false;     // the adventure's first board: a read-out per cell
  std::optional<double> bomb_factor;  // K of the level; none draws no extra bombs
  bool first_board = true;            // place every carried bomb; later boards place at most 2
  bool cages = false;                 // place `last_cages` cages (adventure only)
};

class GameClip : public rt::Clip, public SoundHost, public TutorHost, public BugBoard {
 public:
  GameClip(rt::Stage& stage, Mode mode);

  Mode mode() const { return mode_; }
  bool adventure() const { return mode_ == Mode::Adventure; }
  rt::Stage& stage_ref() const { return stage_; }

  // ---- children ------------------------------------------------------------------------------
  rt::Clip* background_ = nullptr;
  rt::Clip* balls_cont = nullptr;
  Gun* gun = nullptr;  // its child `ball` is the loaded bug
  Ball* next_ball = nullptr;
  Ball* fly_ball = nullptr;
  Ball* tmp_ball_mc = nullptr;
  SwapControl* swap_balls = nullptr;
  TimeBar* time_mc = nullptr;
  ComboClip* combo = nullptr;
  BonusText* bonusbugtext = nullptr;
  Ball* gun_ball() const;

  // ---- the board (the array, its bugs, passes, falls and shots: BugBoard) ----------------------
  // A row or column is locked when any of its six cells is caged; a cell without a cage
  // (empty, or a landed destroyer) counts as caged.
  bool line_locked(Line line, int index) const;
  bool line_locked(EntryPoint e) const;
  // The board as plain data for the shot rules.
  BoardView board_view() const;

  // Board fill: pattern, shuffle, bombs and cages, then the entry tween (returned, so the
  // caller can chain what follows it). Reads and updates the root's `last_bombs`, reads
  // `last_cages`; counts larger than the board can take place what fits.
  std::shared_ptr<rt::Tween> fill_board(const FillOptions& options);

  // ---- resolution ----------------------------------------------------------------------------
  // A destroyed bug's points: the score, and the time bar's gain.
  void add_score(double sco) override;

  // ---- game variables ------------------------------------------------------------------------
  double score = 0;
  int level = 1;
  std::string lev_txt;
  bool gamepaused = false;
  bool gamestoped = false;
  bool level_complete = false;
  int combos = 0;
  double time = 0;
  double next_lev = 300;
  double b_last_score = 0;
  std::string combotext, comboscore;
  std::string bonusbugtext_;
  // The hint (kept by the line check): withdrawn when a pass or a fall begins.
  std::optional<int> hintx, hinty, hintrot;
  rt::ClipRef arrow_mc;

  // ---- services ------------------------------------------------------------------------------
  void snd(const std::string& name) override;
  void sndstop(const std::string& name) override;
  int random(int n) override { return stage_.random(n); }
  // Where sounds and their stops go; unset sends them to the movie root's sound layer.
  std::function<void(const std::string&)> sound_sink, sound_stop_sink;
  // Where music requests go; unset sends them to the movie root.
  std::function<void(const std::string&)> music_sink;
  void music(const std::string& name);
  // The mode's tuning table: the root's `adv_vars` or `endl_vars`, or the one set here.
  const movie::TuningTable* tuning() const;
  std::optional<movie::TuningTable> tuning_table;

  // ---- the gun (gun.cpp, shots.cpp) -----------------------------------------------------------
  int dframe = 1;            // the gun frame of the line under the mouse
  bool mouseDowned = false;  // the left button is held
  bool shooted = false;      // the current release fired
  // The gun's handlers `pausegame` took away, for `resumegame` to give back (empty = none).
  rt::Handler prevgMD, prevgMU, prevgEF;
  // The aim: every tick the gun turns towards the line under the mouse.
  void install_aim();
  // Puts the gun at once on the line under the mouse.
  void aim_gun_now();
  // While the gun follows the pointer on an uncovered board: a point on each of the 24 lines,
  // for the arrow keys to step between.
  std::optional<rt::KeyAim> keyboard_aim() const;
  void pausegame();
  void resumegame();
  // The reload: the next bug flies into the gun.
  void bug_fly();
  bool reloading() const;
  // Exchanges the next bug and the loaded one while the next bug is shown.
  void swap_bugs();
  // Draws the aim outline round the line under the mouse (the board container does it every
  // tick while the menu is hidden).
  void draw_outline();

  // ---- the line check, hint, next bug and webs (line_check.cpp, webs.cpp) ----------------------
  int check_status = 0;
  int _i = 0, _j = 0, _k = 0;
  bool needhint = false;
  int cages = 0;
  int timer = -1;
  int timer2 = kWebChanceTicks;
  void start_check();
  void checkline();
  void hint_btn_onRelease();
  // The next bug drawn from the level's tuning, set on `next_ball` and announced when special.
  void draw_next_ball();
  // Adds one web on an uncaged bug, animated, and restarts the line check.
  void add_web();
  // The tuning key of this level: "<prefix>_<lv>_<slv>" in the adventure (the map's lv, slv),
  // "<prefix>_<row>" in the endless game (its rows repeat every 80 levels).
  std::string level_key(const std::string& prefix) const;
  std::optional<double> tuning_number(const std::string& key) const;

  // ---- state frames --------------------------------------------------------------------------
  // The opening of a game (frame 1).
  void open_game();
  // The first board of a game; in the adventure also of a resumed one.
  void level1();
  // The board of the next level: the adventure's map's play button, the endless game at once.
  void next_level();
  void withdraw_hint();

  // ---- the adventure (adventure.cpp) -----------------------------------------------------------
  double tick = 0;  // the drain per tick while waiting
  double hb = 0;    // the time alert's accumulator
  bool cont_game = false;    // a resumed game keeps its saved time at the next board
  bool skiptutload = false;  // a resumed game shows no lesson at the next map
  // Set by whoever attached a lesson that should hand control back; the lesson calls it at its end.
  std::function<void()> tutor_complete;
  // A lesson stands over the game: anything at depth 0 or above (the basic course's later
  // lessons go to depths 2 to 5).
  bool lesson_shown() const;
  void call_tutor_complete() override {
    if (auto done = tutor_complete) done();  // a copy: the callback may clear the game's own
  }
  // Attaches the lesson `linkage` as `tutor1` at depth 0 and (at_x, at_y), replacing any lesson
  // there, and keeps it in `tutor`. A lesson not built into the game hands control straight back.
  void attach_lesson(const std::string& linkage, double at_x, double at_y);
  rt::ClipRef tutor;
  // One tick of the time drain (the per-tick handler of `timer_mc` during a wait).
  void act_time();
  // The map of frame 1 or 8, if it is up.
  AdventureMap* map() const;
  // Hides the map, if it shows, and says the board's screen starts again.
  void hide_map();
  // Keeps the board's mask on the board's fixed place on the screen, wherever the board clip is.
  void mask_board();
  // ---- the board's passing read-outs (callouts.h) ---------------------------------------------------
  // The points of the sub-level so far (the tally at its end counts from here).
  double level_start_score = 0;
  // "Уровень 2-1" over the board as a sub-level starts; the tally of its points as it ends.
  void show_level_banner();
  void show_level_tally();
  // The board screen's own words (its labels and buttons) read again in the language the game
  // now speaks; what is said in passing (banners, callouts) keeps the language it was said in.
  void relabel();
  // The pause menu, on the frames that have it.
  GameMenu* game_menu() const;
  // Shows the end panel's OK (frames 10 and 11) or the start panel's OK (frame 1), if up.
  rt::Clip* panel_ok() const;

 private:
  void build_children();
  void build_labels();
  std::vector<std::pair<rt::TextField*, const char*>> hud_labels_;  // the labels and their texts as written
  void build_frames();
  void enter(int frame_number);

  // The board's side of the states of play (BugBoard).
  rt::Clip& container() override { return *balls_cont; }
  rt::Clip& state_clip() override { return *this; }
  void run_shot_ticks(std::function<bool(int)> step) override { run_ticks(depth::kShotTicker, std::move(step)); }
  bool bomb_gathers_first() const override { return adventure(); }
  bool stopped() const override { return gamestoped; }
  // resolution.cpp: the combo count and announcement, and the "+N" of each pass.
  void pass_ended() override;
  void scored(const Ball& bug) override;
  void begin_pass_points();
  double pass_points_ = 0;
  double pass_sum_x_ = 0, pass_sum_y_ = 0;
  int pass_bugs_ = 0;
  rt::ClipRef pass_popup_;
  // callouts: a ribbon at `at_depth` (replacing what stood there), centred on (x, y).
  void call_out(int at_depth, const std::string& name, int look, const std::string& title,
                const std::string& detail, int ticks, double x, double y);
  void flash_refused();
  void announce_rescue();

  // line_check.cpp, webs.cpp: frames 5 and 6
  void enter_check();
  void enter_gun();

  // game_flow.cpp: what both games share on their way from board to board
  // Once the first board is in: the aim, and the start panel whose OK starts play (none behind
  // the map of a resumed game, which stays paused until its play button).
  void start_when_in(rt::Tween& entry, const std::string& panel_text);
  // A full bar: the turn's end stops play and the board flies apart (frame 7).
  void finish_level();
  void fly_apart();
  // Frame 8 of either game.
  void enter_next_level();
  // Shows a lesson unless lessons are off, and goes on with `then` once it ends (at once when
  // they are off).
  void lesson_then(const std::string& linkage, double at_x, double at_y, std::function<void()> then);
  // The bug lesson the table puts at `at_level` ("rainbow_tutor" at `rainbow_lev`, ...), if any.
  std::optional<std::string> bug_lesson_at(int at_level) const;
  // The start and end panels (`menu` on frames 1, 10 and 11).
  void show_panel(const std::string& text, std::function<void()> on_ok);
  void hide_panel();

  // adventure.cpp
  void open_adventure();
  void adventure_level1();
  void adventure_enter_next_level();
  void adventure_next_level();
  void show_first_map();
  void end_game(bool complete);
  void apply_look(const SubLevel& s);
  void start_drain();

  // endless.cpp
  void open_endless();
  void endless_level1();
  void endless_enter_next_level();
  void endless_next_level();
  // The background and bar colour of the endless level.
  void apply_endless_look();
  // While the endless game runs, the bar's display follows `time` every tick; a pause holds it.
  void start_time_display();
  void stop_time_display();
  rt::Handler prev_time_display_;

  int board_generation_ = 0;  // a board's entry callback acts only for the newest board

  // gun.cpp, shots.cpp
  void aim_tick();
  void gun_mouse_down();
  void gun_mouse_up();
  void install_wait_handlers();
  void end_wait();
  void refuse();
  bool gun_ready() const;
  void fire_push(EntryPoint e);
  void fire_rainbow(EntryPoint e);
  void fly_in_next_ball();
  // A per-tick job on its own clip at `depth` (replacing the one there), called with the tick
  // number from 1 until it returns false.
  void run_ticks(int depth, std::function<bool(int)> step);

  // line_check.cpp, webs.cpp
  void rescue_gun_ball();
  void arm_planned_web();
  void install_web_timers();
  void web_tick();

  rt::Stage& stage_;
  Mode mode_;
};

// The factories the root attaches by linkage name ("adventure_clip", "endless_clip").
rt::ClipPtr make_adventure_clip(rt::Stage& stage);
rt::ClipPtr make_endless_clip(rt::Stage& stage);

}  // namespace orvik::game
