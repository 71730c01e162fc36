// LogicClip: construction, the six states, the level set-up, pause and resume, and the ways out.
#include "logic/logic_clip.h"

#include <cmath>
#include <utility>

#include "logic/logic_menu.h"
#include "logic/logic_panels.h"
#include "logic/tutor_stand_in.h"
#include "movie/root/root.h"
#include "runtime/translate.h"
#include "ui/button.h"

namespace orvik::logic {
namespace {

// The logic mode runs as a small state machine on the clip's own frames. Set-up stops on its frame
// and builds the level's clips, and level1 fills the board and plays on to the check, which leaves
// its verdict in level_complete for the gun state. There the clip either stops and arms the gun or
// plays on to the level-complete state; a finished shot jumps back to the check. Pausing works by
// moving the gun's and outline's handlers into saved copies, so resuming or setting up anew must
// deal with those copies too.
const rt::TextStyle kCaption{.size = 19, .bold = true, .color = 0xFFE08A, .outline = 2, .outline_color = 0x2B1A06};
const rt::TextStyle kLevelNumber{.size = 26, .bold = true, .color = 0xFFE08A, .outline = 2, .outline_color = 0x2B1A06};
const rt::TextStyle kCount{.size = 18, .bold = true, .color = 0xFFF4D0, .align = rt::Align::Center, .outline = 1.6,
                           .outline_color = 0x2B1A06};

// The menu button's strip is only 18 px high: its caption gets its own size.
constexpr double kMenuButtonCaption = 13;

// Makes a bug as a child of `parent`. The pointer handed back stays usable only while that child
// exists, which is why remove_level_clips clears the ones kept.
game::Ball* small_bug(rt::Clip& parent, const std::string& name, int depth, int frame, double x, double y) {
  auto* b = parent.create<game::Ball>(name, depth);
  b->xscale = b->yscale = kSmallBugScale;
  b->x = x;
  b->y = y;
  b->goto_and_stop(frame);
  b->hold();
  return b;
}

}  // namespace

// The tests come before the cast because converting NaN or an out-of-range double to int is
// undefined. A 7 passes; 2.5 fails the floor test and 10 the upper bound, so both give 1.
int start_level_of(const rt::Value& last_lev) {
  const double v = last_lev.number();
  if (!std::isfinite(v) || v != std::floor(v) || v < 1 || v > kLevels) return 1;
  return static_cast<int>(v);
}

rt::ClipPtr make_logic_clip(rt::Stage& stage) { return std::make_shared<LogicClip>(stage); }

// The children made by build_hud last as long as the clip. The level's own clips are left to
// set_up, which runs again for each level and each restart.
LogicClip::LogicClip(rt::Stage& stage) : rt::Clip(kLogicFrames), stage_(stage) {
  level = start_level_of(stage.var("last_lev"));
  level_ = level;
  add_label("gun", kFrameGun);
  build_hud();

  on_frame(kFrameSetUp, [this] { set_up(); });
  on_frame(kFrameCheck, [this] { check_matrix(); });
  on_frame(kFrameGun, [this] { gun_state(); });
  on_frame(kFrameLevelDone, [this] { level_done(); });
  on_frame(kFrameGameDone, [this] { game_done(); });
  on_frame(kFrameNextLevel, [this] { next_level(); });
  key_aim = [this] { return keyboard_aim(); };

  // The menu and its button live from the check state to the level-complete state and are made
  // afresh for every level; the panel and the closing picture live on their own states.
  place(kFrameCheck, kFrameLevelDone, "menu_btn", depth::kMenuButton, [this] {
    auto btn = std::make_shared<ui::Button>(141, 18, rt::tr("МЕНЮ"));
    btn->x = 655 - kClipX;
    btn->y = 581 - kClipY;
    rt::TextField& cap = btn->caption();
    cap.style.size = kMenuButtonCaption;
    // Centres the caption in the 18 px strip, taking a line as 1.3 times the text size: (18 -
    // 16.9) / 2 = 0.55.
    cap.y = (18 - kMenuButtonCaption * 1.3) / 2;
    btn->on_press = [this] { snd("button_click"); };
    btn->on_roll_over = [this] { snd("button_over"); };
    btn->on_release = [this] {
      // Set before the menu opens, so aim and on_release already ignore the gun while this click
      // is being handled.
      zpressed = true;
      if (LogicMenu* m = menu()) m->open();
    };
    return btn;
  });
  place(kFrameCheck, kFrameLevelDone, "menu", depth::kMenu, [this] { return std::make_shared<LogicMenu>(*this); });
  place(kFrameLevelDone, kFrameLevelDone, "end_mc", depth::kEndPanel,
        [this] { return std::make_shared<LevelCompletePanel>(*this); });
  place(kFrameGameDone, kFrameGameDone, "game_complete", depth::kGameDone,
        [this] { return std::make_shared<GameCompletePicture>(*this); });

  // Space turns the queue whatever is on show, panels and menus included.
  on_key_down = [this](const rt::KeyEvent& k) {
    if (k.key == rt::Key::Space) rotate_queue(false);
  };
}

// Null on the frames where no menu is placed, set-up among them, so callers must test the result.
LogicMenu* LogicClip::menu() const { return dynamic_cast<LogicMenu*>(child_ptr("menu")); }

void LogicClip::build_hud() {
  // The background spans the stage; the clip's origin sits at stage (320, 120).
  fon = create<rt::Clip>("fon", depth::kFon, 2);
  fon->symbol = "logic_background";
  fon->x = -kClipX;
  fon->y = -kClipY;
  auto* undo = ui::make_button(*fon, "undo_btn", 1, 43, 523, 120, 30, rt::tr("ОТМЕНИТЬ"));
  undo->on_press = [this] { snd("button_click"); };
  undo->on_roll_over = [this] { snd("button_over"); };
  // Calls a copy of whatever undo_pressed holds at that moment. While the game is paused it is
  // empty and the button does nothing but click.
  undo->on_release = [this] {
    if (auto f = undo_pressed) f();
  };

  auto* caption = create<rt::TextField>("level_caption", depth::kLevelCaption, 122, 30, kCaption);
  caption->x = 33 - kClipX;
  caption->y = 70 - kClipY;
  caption->set_text(rt::tr("УРОВЕНЬ:"));
  auto* field = create<rt::TextField>("level_txt", depth::kLevelField, 60, 34, kLevelNumber);
  field->x = 156 - kClipX;
  field->y = 67 - kClipY;
  // Bound to level_ and not to level: restart_level lowers level for a moment, and that number
  // must not show.
  field->bind([this] { return std::to_string(level_); });
}

// Clears the previous set first, so it can run again with the same names and depths. It makes only
// empty containers and bugs on frame 1; level1 gives them their colours.
void LogicClip::build_level_clips() {
  remove_level_clips();
  rect_cont = create<rt::Clip>("rect_cont", depth::kTiles);
  balls_cont = create<rt::Clip>("balls_cont", depth::kBugs);
  tile_marks = create<rt::Clip>("tile_marks", depth::kTileMarks);
  bc = create<rt::Clip>("bc", depth::kOutline);
  bc->on_enter_frame = [this] { draw_outline(); };
  gun = create<LogicGun>("gun", depth::kGun);
  // Slot k shows queue entry k + 1, since entry 0 is the bug loaded in the gun. The slots run down
  // the stage from y 157 to 357 in steps of 50.
  for (int k = 0; k < 5; ++k) {
    next_ball[k] = small_bug(*this, "next_ball" + std::to_string(k + 1), depth::kQueueSlot + k, 1, 102 - kClipX,
                             157 + 50 * k - kClipY);
    next_ball[k]->rotation = 90;
  }
  swap_balls = create<rt::Clip>("swap_balls", depth::kSwap);
  swap_balls->x = 72 - kClipX;
  swap_balls->y = 136 - kClipY;
  // Covers stage x 72 to 132 and y 136 to 376, so one click area takes in all five queue slots.
  swap_balls->hit_area = rt::Rect{0, 0, 60, 240};
  swap_balls->on_release = [this] { rotate_queue(true); };

  bug1 = small_bug(*this, "bug1", depth::kLegend, 1, 71 - kClipX, 433 - kClipY);
  bug2 = small_bug(*this, "bug2", depth::kLegend + 1, 1, 139 - kClipX, 433 - kClipY);
  bug1->rotation = bug2->rotation = 90;
  // The member pointer lets one helper serve both counts. The text reads the count through `this`
  // each time it is asked, so it stays right when level1 replaces the whole puzzle.
  auto count = [this](const char* name, int d, double at_x, int Puzzle::*n) {
    auto* t = create<rt::TextField>(name, d, 34, 24, kCount);
    t->x = at_x - kClipX;
    t->y = 466 - kClipY;
    t->bind([this, n] { return std::to_string(puzzle.*n); });
  };
  count("bugs1_txt", depth::kLegendCount, 56, &Puzzle::bugs1);
  count("bugs2_txt", depth::kLegendCount + 1, 120, &Puzzle::bugs2);
}

// Names are looked up and missing ones skipped, so it may run before the first build or twice in a
// row. The pointers must be cleared along with the clips: pausegame, aim and rotate_queue take a
// null gun to mean that no level is built.
void LogicClip::remove_level_clips() {
  for (const char* name : {"rect_cont", "balls_cont", "tile_marks", "bc", "gun", "next_ball1", "next_ball2",
                           "next_ball3", "next_ball4", "next_ball5", "swap_balls", "bug1", "bug2", "bugs1_txt",
                           "bugs2_txt"}) {
    if (rt::ClipRef c = child(name)) c->remove();
  }
  rect_cont = balls_cont = tile_marks = bc = swap_balls = nullptr;
  gun = nullptr;
  next_ball.fill(nullptr);
  bug1 = bug2 = nullptr;
  for (auto& column : balls) {
    for (auto& cell : column) cell = {};
  }
}

// ---- states -------------------------------------------------------------------------------------

void LogicClip::set_up() {
  undo_pressed = [this] { _undo_pressed(); };
  level_ = level;
  // Holds the clip on this frame until level1 calls play, however long the lesson takes.
  stop();
  // A restart or a new level arrives here from a paused game: nothing of that pause carries over.
  paused_ = false;
  sliding_ = false;
  mouseDowned = false;
  // These handlers were taken from the previous level's clips and must not be given to the new gun
  // on a later resume.
  saved_down_ = saved_up_ = saved_aim_ = saved_outline_ = nullptr;

  build_level_clips();
  gun->on_enter_frame = [this] { aim(); };
  gun->ball->start("new_ball");
  // Run once by hand to get dframe from the pointer. The jump after it puts the gun there at once,
  // where aim alone would take only one step of the way.
  aim();
  gun->goto_and_stop(dframe);

  if (stage_.var("skiptutorial").is_true_flag() || already_tutored) {
    level1();
    return;
  }
  // Set before the lesson starts, so a later set-up goes straight to level1.
  already_tutored = true;
  show_tutor();
  tutor_complete = [this] {
    level1();
    tutor_complete = nullptr;
  };
}

// Needs the containers and the gun from set_up. The colours must be set before the tiles, the bugs
// and the queue, which all turn a 0 or 1 into a frame through `colors`.
void LogicClip::level1() {
  snd("level_start");
  music(level_music(level));
  fon->goto_and_stop(fon_frame(level));
  puzzle = start_level(level);  // moves 0, empty history, N pattern bugs queued
  const LevelInfo& info = level_info(level);
  colors = {info.col1, info.col2};
  bug1->goto_and_stop(colors[0]);
  bug2->goto_and_stop(colors[1]);
  level_complete = false;
  balls_count = 0;
  for (rt::Clip* cont : {rect_cont, tile_marks, balls_cont}) {
    // Goes through a snapshot because remove changes the child list. The containers must be empty
    // before names and depths start again from 0.
    for (const auto& c : cont->children_snapshot()) c->remove();
  }

  for (int cx = 0; cx < kBoardSize; ++cx) {
    for (int cy = 0; cy < kBoardSize; ++cy) {
      // 10 * cx + cy gives each tile its own name and depth from 0 to 99: column 3, row 7 is
      // rect37.
      auto* tile = rect_cont->create<rt::Clip>("rect" + std::to_string(10 * cx + cy), 10 * cx + cy, 8);
      tile->symbol = "logic_tile";
      tile->x = kCell * cx;
      tile->y = kCell * cy;
      tile->goto_and_stop(colors[matrix(level, cx, cy)]);
      auto* mark = tile_marks->create<rt::Clip>("mark" + std::to_string(10 * cx + cy), 10 * cx + cy);
      mark->symbol = "logic_tile_mark";
      mark->art_frame = tile->current_frame();
      mark->x = tile->x;
      mark->y = tile->y;
      // Every bug starts in the background colour, whatever its tile shows. The board takes
      // numbers 0 to 99, so the first shot becomes ball100 at depth 100, above the rest.
      auto* bug = small_bug(*balls_cont, "ball" + std::to_string(balls_count), balls_count, colors[0], kCell * cx,
                            kCell * cy);
      bug->rotation = 90 * stage_.random(4);
      balls[cx][cy] = bug->ref();
      ++balls_count;
    }
  }
  show_queue();
  gun->ball->hold();
  play();
}

// Starts from true and lets a single mismatch clear the flag. It compares the frames the bugs show
// with the tiles' colours and does not read the puzzle's own cells.
void LogicClip::check_matrix() {
  level_complete = true;
  for (int cx = 0; cx < kBoardSize; ++cx) {
    for (int cy = 0; cy < kBoardSize; ++cy) {
      if (balls[cx][cy].frame() != colors[matrix(level, cx, cy)]) level_complete = false;
    }
  }
}

// The gun is armed only from here. A shot takes the handlers away, so the clip has to come back
// through the check before the next one.
void LogicClip::gun_state() {
  if (!level_complete) {
    stop();
    arm_gun();
    return;
  }
  puzzle.clear_history();
  level_complete = false;
  snd("level_complete");
  play();
}

void LogicClip::level_done() {
  stop();
  // Stops the aim and the outline under the panel. The press and release handlers are already
  // gone, since the last shot removed them.
  pausegame();
  cur_lev_score = level_points(level, puzzle.moves);
  score += cur_lev_score;
}

void LogicClip::game_done() {
  stop();
  stage_.fscommand("saveScore", std::to_string(score));
  stage_.set_var("showscore", true);
  stage_.set_var("sv_score", score);
  stage_.set_var("sv_type", "logic");
  stage_.set_var("sv_player", stage_.var("last_player"));
}

// Also serves a restart, which lowers level first. zpressed must be false before set-up runs, or
// aim would return at once and the gun would take a stale dframe.
void LogicClip::next_level() {
  stage_.cut();  // the next picture is a screen of its own
  remove_level_clips();
  ++level;
  already_tutored = true;
  zpressed = false;
  goto_and_stop(kFrameSetUp);
}

// ---- pause --------------------------------------------------------------------------------------

void LogicClip::pausegame() {
  // Pausing twice (the level-complete panel, then the menu over it) must not lose the handlers
  // the first pause put aside.
  if (paused_) return;
  paused_ = true;
  undo_pressed = nullptr;
  if (gun) {
    // While a shot is sliding the gun has no press or release handler, so null is saved. The slide
    // itself goes on, and arm_gun then fills the saved pair if the pause still lasts.
    saved_down_ = std::exchange(gun->on_mouse_down, nullptr);
    saved_up_ = std::exchange(gun->on_mouse_up, nullptr);
    saved_aim_ = std::exchange(gun->on_enter_frame, nullptr);
  }
  if (bc) saved_outline_ = std::exchange(bc->on_enter_frame, nullptr);
}

void LogicClip::resumegame() {
  // Cleared even when nothing is resumed. The release that would end a hold may have come during
  // the pause, and a stale true would keep the aim frozen.
  mouseDowned = false;
  zpressed = false;
  // A solved level stays still under its panel until OK.
  if (!paused_ || current_frame() >= kFrameLevelDone) return;
  paused_ = false;
  undo_pressed = [this] { _undo_pressed(); };
  // Gives back exactly what was saved. If a shot is still sliding, that is null for the mouse
  // handlers, and the gun stays unarmed until gun_state.
  if (gun) {
    gun->on_mouse_down = std::exchange(saved_down_, nullptr);
    gun->on_mouse_up = std::exchange(saved_up_, nullptr);
    gun->on_enter_frame = std::exchange(saved_aim_, nullptr);
  }
  if (bc) bc->on_enter_frame = std::exchange(saved_outline_, nullptr);
}

// ---- the lesson, restart and exit ------------------------------------------------------------------

void LogicClip::call_tutor_complete() {
  if (auto f = tutor_complete) f();  // a copy: the callback unsets itself
}

// Leaves tutor_complete alone. Opened from the help page, a lesson therefore finds it unset, and
// its hand-back does not start the level again.
void LogicClip::show_tutor() {
  rt::ClipRef lesson = stage_.has_symbol(kLogicTutorSymbol)
                           ? attach(kLogicTutorSymbol, kLogicTutorSymbol, kTutorDepth)
                           : add_child(std::make_shared<TutorStandIn>(), kLogicTutorSymbol, kTutorDepth);
  if (lesson) {
    lesson->x = kTutorX;
    lesson->y = kTutorY;
  }
}

// Borrows the next-level state: from level 4, level drops to 3 and next_level raises it to 4
// again. The score is not touched.
void LogicClip::restart_level() {
  zpressed = false;
  --level;
  goto_and_stop(kFrameNextLevel);
}

// Hands over the running total and the level, and leaves only when that is done.
void LogicClip::exit_game() {
  stage_.set_var("showscore", true);
  stage_.fscommand("saveScore", std::to_string(score));
  stage_.fscommand("setLevel", std::to_string(level));
  stage_.fscommand("setGameScore", std::to_string(score));
  stage_.set_var("sv_score", score);
  stage_.set_var("sv_type", "logic");
  stage_.set_var("sv_player", stage_.var("last_player"));
  go_main();
}

void LogicClip::go_main() { stage_.root().goto_and_stop("main"); }

// ---- services -----------------------------------------------------------------------------------

void LogicClip::snd(const std::string& name) {
  if (sound_sink) {
    sound_sink(name);
  } else if (movie::Root* root = movie::Root::of(stage_)) {
    root->snd(name);
  }
}

void LogicClip::music(const std::string& name) {
  if (music_sink) {
    music_sink(name);
  } else if (movie::Root* root = movie::Root::of(stage_)) {
    root->music(name);
  }
}

}  // namespace orvik::logic
