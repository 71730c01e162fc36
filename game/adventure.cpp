// The adventure's flow: the opening and first map, the start panel, the time drain, a finished
// board flying apart, the map between sub-levels, the next board, and the two endings.
#include <cmath>
#include <numbers>

#include "game/adventure_map.h"
#include "game/adventure_rules.h"
#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/hud.h"
#include "game/root_values.h"
#include "movie/root/root.h"
#include "runtime/translate.h"

namespace orvik::game {
namespace {

// A stand-in for a lesson that is not built yet: it hands control straight back.
rt::ClipPtr placeholder_lesson() {
  auto lesson = std::make_shared<rt::Clip>();
  // The handler captures a plain pointer, since a shared pointer held by the clip's own handler
  // would keep the clip alive for ever.
  rt::Clip* self = lesson.get();
  lesson->on_enter_frame = [self] {
    self->on_enter_frame = nullptr;
    finish_lesson(*self);
    self->remove();
  };
  return lesson;
}

}  // namespace

// Null when no child is named "map" or when that child is of another type, so callers check the
// result before using it.
AdventureMap* GameClip::map() const { return dynamic_cast<AdventureMap*>(child_ptr("map")); }

// Does nothing when the map is missing or already hidden, so a repeated call makes no second cut.
void GameClip::hide_map() {
  AdventureMap* m = map();
  if (!m || !m->visible) return;
  m->visible = false;
  stage_.cut();  // the board's screen comes back
}

// Gives null while the panel is hidden, even though its button may still exist as a child.
rt::Clip* GameClip::panel_ok() const {
  const rt::Clip* m = child_ptr("menu");
  return m && m->visible ? m->child_ptr("ok_btn") : nullptr;
}

// A sink, when installed, takes the name instead of the movie's root; with neither present the
// request is dropped.
void GameClip::music(const std::string& name) {
  if (music_sink) {
    music_sink(name);
  } else if (movie::Root* root = movie::Root::of(stage_)) {
    root->music(name);
  }
}

void GameClip::attach_lesson(const std::string& linkage, double at_x, double at_y) {
  // Registering happens before the attach and only for a linkage with no symbol yet, so a lesson
  // that is already registered is kept.
  if (!stage_.has_symbol(linkage)) stage_.register_symbol(linkage, placeholder_lesson);
  tutor = attach(linkage, "tutor1", depth::kLesson);
  if (rt::Clip* lesson = tutor.get()) {
    lesson->x = at_x;
    lesson->y = at_y;
  }
}

void GameClip::apply_look(const SubLevel& s) {
  const int colour = bar_colour(s);
  time_mc->set_colour(colour);
  // Sub-level 2-3 looks up "level_fon_2_3". Without an entry the bar's colour number doubles as
  // the background frame, and the clamp keeps either within the frames that exist, so 0 becomes 1.
  const double fon = tuning_number("level_fon_" + std::to_string(s.lv) + "_" + std::to_string(s.slv)).value_or(colour);
  background_->goto_and_stop(std::clamp(static_cast<int>(fon), 1, background_->total_frames()));
  lev_txt = label_of(s);
  // adventure_level1 reads these two back to rebuild the look of a new game's first board.
  stage_.set_var("lv", s.lv);
  stage_.set_var("slv", s.slv);
}

// ---- the opening -----------------------------------------------------------------------------

void GameClip::open_adventure() {
  score = number_or(stage_.var("last_score"), 0);
  // The tuning table's start level counts only when the saved level is missing or 1; a game saved
  // further on keeps its own level.
  if (number_or(stage_.var("last_lev"), 1) == 1) {
    if (auto start = tuning_number("start_level")) stage_.set_var("last_lev", *start);
  }
  level = static_cast<int>(number_or(stage_.var("last_lev"), 1));
  combos = 0;
  b_last_score = score;
  gamepaused = false;
  gamestoped = false;
  aim_gun_now();
  if (level <= 1) {
    show_first_map();
    return;
  }
  // A resumed game: the board is made now and replaced by the one of its sub-level once the map
  // of that sub-level has been played.
  level1();
  // Making the board moved the saved counts into the prev_ variables and zeroed the last_ ones.
  // They are put back here for the board that follows the map.
  stage_.set_var("last_bombs", stage_.var("prev_bombs"));
  stage_.set_var("last_cages", stage_.var("prev_cages"));
  install_aim();
  // Entering the next-level frame adds one to the level, so it is lowered first: a game saved at 5
  // goes to 4 and comes back to 5.
  level -= 1;
  // Both flags serve one pass only: this one makes adventure_next_level keep the saved time
  // instead of refilling it, and the next one holds back the bug lesson.
  cont_game = true;
  skiptutload = true;
  goto_and_stop(kFrameNextLevel);
}

void GameClip::show_first_map() {
  AdventureMap* m = map();
  if (!m) return;
  music("Music_map.mo3");
  const SubLevel first = m->init(1);
  stage_.cut();
  // The look is applied before play can be pressed, so lv and slv are already set when the first
  // board is made.
  apply_look(first);
  m->on_press = [this] { snd("go"); };
  m->on_play = [this] {
    music("Music_1.mo3");
    lesson_then("tutor1", 140, 140, [this] { level1(); });
  };
}

void GameClip::adventure_level1() {
  snd("level_start");
  mouseDowned = false;
  time = number_or(stage_.var("last_time"), kStartTime);
  time_mc->set_marker(time);
  tick = kTickBase * tuning_number("level_tick_1_1").value_or(1);
  next_lev = 300;
  level = static_cast<int>(number_or(stage_.var("last_lev"), 1));
  score = number_or(stage_.var("last_score"), 0);
  level_complete = false;
  COLORS_COUNT = 8;
  const bool resumed = level > 1;
  FillOptions fill;
  fill.per_cell_readouts = true;
  // A resumed game's `last_bombs` only carries its saved count to the next board.
  if (!resumed) fill.bomb_factor = tuning_number(level_key("level_bombs"));
  fill.cages = true;
  if (!resumed) apply_look(SubLevel{static_cast<int>(number_or(stage_.var("lv"), 1)),
                                    static_cast<int>(number_or(stage_.var("slv"), 1))});
  auto entry = fill_board(fill);
  // The copies must come before the zeroing below, or open_adventure would have no saved counts to
  // restore.
  stage_.set_var("prev_bombs", stage_.var("last_bombs"));
  stage_.set_var("prev_cages", stage_.var("last_cages"));
  stage_.set_var("last_bombs", 0);
  stage_.set_var("last_cages", 0);
  if (Ball* loaded = gun_ball()) {
    loaded->goto_and_stop(random(COLORS_COUNT) + 1);
    loaded->start("new_ball");
  }
  next_ball->visible = false;
  next_ball->goto_and_stop(random(COLORS_COUNT) + 1);
  hide_map();
  start_when_in(*entry,
                rt::tr("Уровень {level}\nНаполните шкалу времени,\nпока она не опустела!", {{"level", lev_txt}}));
}

// ---- the wait's time -------------------------------------------------------------------------

void GameClip::start_drain() {
  if (rt::Clip* drain = child_ptr("timer_mc")) drain->on_enter_frame = [this] { act_time(); };
}

void GameClip::act_time() {
  // A pause leaves both the time and hb untouched, so the drain resumes exactly where it stopped.
  if (gamepaused) return;
  const DrainStep step = drain_time(time, tick, hb);
  time = step.time;
  hb = step.hb;
  if (step.alert) snd("time_alert");
  time_mc->set_marker(time);
  if (!step.over) return;
  gamestoped = true;
  goto_and_stop(kFrameGameOver);
  on_enter_frame = nullptr;  // a line check under way
  // With both handlers gone the gun no longer answers the mouse once time has run out.
  gun->on_mouse_down = gun->on_mouse_up = nullptr;
}

// ---- the map between sub-levels --------------------------------------------------------------

void GameClip::adventure_enter_next_level() {
  snd("level_up");
  gamestoped = true;
  fly_ball->visible = false;
  next_ball->visible = false;
  // The level must still be that of the finished board here, as the lesson and the map below use
  // the raised number.
  ++level;
  if (!flag(stage_.var("skiptutorial")) && !skiptutload) {
    if (auto lesson = bug_lesson_at(level)) attach_lesson(*lesson, 130, 130);
  }
  skiptutload = false;
  tick = 0;
  AdventureMap* m = map();
  if (!m) return;
  music("Music_map.mo3");
  const SubLevel s = m->init(level);
  stage_.cut();
  apply_look(s);
  next_lev = next_lev_for(s);
  // These commands go out only on the first sub-level of a level; moving from 2-1 to 2-2 sends
  // none of them.
  if (s.slv == 1) {
    stage_.fscommand("setLevel", std::to_string(level));
    stage_.fscommand("setTime", "96");
    stage_.fscommand("setGameScore", "0");
  }
  tick = kTickBase * tuning_number(level_key("level_tick")).value_or(1);
  m->on_press = [this] { snd("go"); };
  // The sub-level is captured by value because the handler runs after this function has returned.
  m->on_play = [this, s] {
    music(level_music(s));
    next_level();
  };
}

void GameClip::adventure_next_level() {
  fly_ball->visible = false;
  next_ball->visible = false;
  mouseDowned = false;
  snd("level_start");
  inaction = 0;
  gamestoped = false;
  // A resumed game keeps its saved time for this one board; clearing the flag makes later boards
  // start from kStartTime.
  if (cont_game) {
    cont_game = false;
  } else {
    time = kStartTime;
  }
  time_mc->set_marker(time);
  hide_map();
  show_level_banner();
  FillOptions fill;
  fill.bomb_factor = tuning_number(level_key("level_bombs"));
  fill.first_board = false;
  fill.cages = true;
  auto entry = fill_board(fill);
  stage_.set_var("last_bombs", "0");
  stage_.set_var("last_cages", "0");
  // Each new board raises the number, and the entry animation remembers its own. If board 4's
  // animation finishes after board 5 was made, 4 no longer matches and the stale callback does not
  // enter the resolve frame.
  const int generation = ++board_generation_;
  entry->on_motion_finished = [this, generation] {
    if (generation == board_generation_) enter(kFrameResolve);
  };
  install_aim();
  pausegame();
  resumegame();
}

// ---- the endings -----------------------------------------------------------------------------

void GameClip::end_game(bool complete) {
  // Both endings stop play and save the score in the same way; the argument chooses only the text
  // and the picture.
  gamestoped = true;
  on_enter_frame = nullptr;
  gun->visible = false;
  gun->on_mouse_down = gun->on_mouse_up = gun->on_enter_frame = nullptr;
  next_ball->visible = false;
  const std::string points = rt::number_text(score);
  stage_.fscommand("saveScore", points);
  // The score's variables are filled in before the panel opens, so they are ready when its
  // callback sends the root to "main".
  stage_.set_var("showscore", true);
  stage_.set_var("sv_score", score);
  stage_.set_var("sv_type", "adventure");
  stage_.set_var("sv_player", stage_.var("last_player"));
  const std::string text = complete
                               ? rt::tr("Поздравляем!\nВсе 64 уровня пройдены.\nОчки: {score}", {{"score", points}})
                               : rt::tr("Время вышло!\nИгра окончена.\nОчки: {score}", {{"score", points}});
  show_panel(text, [this] {
    stage_.set_var("showscore", true);
    stage_.root().goto_and_stop("main");
  });
  // This has to follow show_panel, because the picture is set on the panel's own clip, "menu".
  if (complete) {
    // The congratulation picture: a golden scarab over the panel.
    child_ptr("menu")->art_frame = 2;
  }
}

}  // namespace orvik::game
