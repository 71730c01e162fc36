// GameClip: children and layout, the board array and its cell operations, sounds and tuning.
#include "game/game_clip.h"

#include "game/adventure_map.h"
#include "game/adventure_rules.h"
#include "game/ball_anim.h"
#include "game/bug_kind.h"
#include "game/game_menu.h"
#include "game/hud.h"
#include "movie/root/root.h"
#include "runtime/translate.h"
#include "ui/button.h"

namespace orvik::game {
namespace {

rt::TextStyle read_out_style(double size) {
  return {.size = size, .bold = true, .color = 0xFFE9A8, .outline = 1.5, .outline_color = 0x2A1A08};
}

// The bottom strip's buttons sit below y = 580, where the gun ignores the mouse.
rt::Clip::Factory strip_button(double x, const char* caption) {
  return [x, caption] {
    auto b = std::make_shared<ui::Button>(126, 17, rt::tr(caption));
    b->x = x;
    b->y = 582;
    b->caption().style.size = 12;
    b->caption().y = 0;
    return b;
  };
}

}  // namespace

GameClip::GameClip(rt::Stage& stage, Mode mode)
    : rt::Clip(kGameFrames), BugBoard(kBoardSize), stage_(stage), mode_(mode) {
  add_label("falls", kFrameFalls);
  add_label("check", kFrameCheck);
  add_label("gun", kFrameGun);
  add_label("gameover", kFrameGameOver);
  build_children();
  build_frames();
  key_aim = [this] { return keyboard_aim(); };
}

void GameClip::build_children() {
  const double board_y = adventure() ? 137 : 140;

  background_ = create<rt::Clip>("background_", depth::kBackground, 7);
  background_->symbol = "background";

  // The time bar runs from x 144 to 214 in a frame ending at 220 (see TimeBar), short of the gun's
  // path round the board; an adventure's turns red as the ticking alarm starts.
  time_mc = create<TimeBar>("time_mc", depth::kTimeBar);
  time_mc->x = 144;
  time_mc->y = 255;
  if (adventure()) time_mc->set_alarm_at(kAlertTime);

  // The score in its cartouche over the frieze, the level on the tablet under it, and the words
  // that name them and the panel's other read-outs.
  auto* level_plate = create<rt::Clip>("level_plate", depth::kLevelPlate);
  level_plate->symbol = "hud_level_plate";
  level_plate->x = 100;
  level_plate->y = 82;
  auto* score_plate = create<rt::Clip>("score_plate", depth::kScorePlate);
  score_plate->symbol = "hud_score_plate";
  score_plate->x = 8;
  score_plate->y = 48;
  build_labels();

  auto* score_field = create<rt::TextField>("score", depth::kScore, 124, 26, read_out_style(18));
  score_field->style.color = 0xFFF0C0;
  score_field->x = 85;
  score_field->y = 62;
  score_field->bind([this] { return rt::number_text(score); });
  rt::TextStyle level_style = read_out_style(15);
  level_style.align = rt::Align::Center;
  level_style.color = 0xFFF0C0;
  // The whole well of the plate: "10-7" is as wide as a label gets.
  auto* level_field = create<rt::TextField>("lev_txt", depth::kLevelText, 40, 24, level_style);
  level_field->x = 177;
  level_field->y = 85;
  level_field->bind([this] { return lev_txt; });

  balls_cont = create<rt::Clip>("balls_cont", depth::kBoard);
  balls_cont->x = kBoardX;
  balls_cont->y = board_y;
  balls_cont->on_enter_frame = [this] { draw_outline(); };
  mask_board();

  // The gun walks its 281 positions round the board; until it is armed its loaded bug waits
  // at the first one, above column 0, facing the board.
  gun = create<Gun>("gun", depth::kGun);
  gun->x = kBoardX;
  gun->y = board_y;

  auto* slot = create<rt::Clip>("next_slot", depth::kNextSlot);
  slot->symbol = "next_slot";
  slot->x = 140;
  slot->y = 177;

  next_ball = create<Ball>("next_ball", depth::kNextBall);
  next_ball->x = 140;
  next_ball->y = 177;
  next_ball->rotation = -90;
  next_ball->visible = false;

  swap_balls = create<SwapControl>("swap_balls", depth::kSwap, [this] { swap_bugs(); });
  swap_balls->x = 140;
  swap_balls->y = 175;
  stage_.set_var("RMouseUp", false);
  stage_.set_var("RMouseDown", false);

  fly_ball = create<Ball>("fly_ball", depth::kFlyBall);
  fly_ball->x = -40;
  fly_ball->y = 178;
  fly_ball->visible = false;

  // The line check counts its pushes on plain data (push_rules), so this bug only stands by.
  tmp_ball_mc = create<Ball>("tmp_ball_mc", depth::kTmpBall);
  tmp_ball_mc->x = -63;
  tmp_ball_mc->y = -48;

  // Absent while the map of the next level is up (frame 8), made anew on the way back.
  for (auto [from, to] : {std::pair{1, 7}, std::pair{9, kGameFrames}}) {
    place(from, to, "hint_btn", depth::kHintButton, strip_button(515, rt::tr_noop("Подсказка")));
    place(from, to, "menu_btn", depth::kMenuButton, [this] {
      rt::ClipPtr b = strip_button(659, rt::tr_noop("Меню"))();
      b->on_release = [this] {
        if (GameMenu* m = game_menu()) m->open();
      };
      return b;
    });
  }
  // `menu` is the start panel on frame 1, the pause menu on frames 2 to 7 and the end panel on
  // frames 10 and 11.
  auto panel = [] {
    auto m = std::make_shared<rt::Clip>(10);
    m->visible = false;
    return m;
  };
  place(kFrameSetUp, kFrameSetUp, "menu", depth::kMenu, panel);
  place(kFrameResolve, kFrameLevelDone, "menu", depth::kMenu, [this] { return std::make_shared<GameMenu>(*this); });
  place(kFrameGameOver, kGameFrames, "menu", depth::kMenu, panel);

  bonusbugtext = create<BonusText>("bonusbugtext", depth::kBonusText, [this] { return bonusbugtext_; });
  bonusbugtext->x = 130;
  bonusbugtext->y = 130;

  // Empty clips whose per-tick handlers run the wait's web timers and (in the endless game) the
  // line check; they live only on the frames those belong to.
  place(kFrameGun, kFrameGun, "cages_tst", depth::kWebTicker, [] { return std::make_shared<rt::Clip>(); });
  if (!adventure()) {
    place(kFrameCheck, kFrameGun, "tst", depth::kCheckTicker, [] { return std::make_shared<rt::Clip>(); });
  }

  combo = create<ComboClip>("combo", depth::kCombo, [this] { return combotext; }, [this] { return comboscore; });
  combo->x = 515;
  combo->y = 288;

  if (adventure()) {
    // The map is made anew on each entry, so its play button is always fresh.
    for (int f : {kFrameSetUp, kFrameNextLevel}) {
      place(f, f, "map", depth::kMap, [] { return std::make_shared<AdventureMap>(); });
    }
    // The drain's clip lives only during a wait; each wait gets a new one.
    place(kFrameGun, kFrameGun, "timer_mc", depth::kTimeTicker, [] { return std::make_shared<rt::Clip>(); });
  }
  place(kFrameSetUp, kFrameSetUp, "menutxt", depth::kMenuText, [] {
    auto t = std::make_shared<rt::TextField>(300, 120, read_out_style(16));
    t->x = 377;
    t->y = 234;
    return t;
  });
}

void GameClip::build_labels() {
  auto* labels = create<rt::Clip>("hud_labels", depth::kHudLabels);
  auto label = [this, labels](const char* name, int d, rt::Rect box, double size, rt::Align align, uint32_t colour,
                              const char* text) {
    rt::TextStyle st{.size = size, .bold = true, .color = colour, .align = align, .outline = 1.4,
                     .outline_color = 0x140A02};
    auto* f = labels->create<rt::TextField>(name, d, box.width(), box.height(), st);
    f->x = box.x0;
    f->y = box.y0;
    f->set_text(rt::tr(text));
    hud_labels_.emplace_back(f, text);
  };
  // Each word sits on the line of what it names: "ОЧКИ" above the score, "УРОВЕНЬ" on the level's
  // baseline, "ВРЕМЯ" beside the bar, "обмен" under the mouse that swaps.
  label("score_label", 1, {84, 49, 164, 63}, 10, rt::Align::Left, 0xE9C872, rt::tr_noop("ОЧКИ"));
  label("level_label", 2, {104, 89.6, 176, 103}, 10, rt::Align::Right, 0xE9C872, rt::tr_noop("УРОВЕНЬ"));
  label("time_label", 3, {82, 246.2, 138, 263}, 12, rt::Align::Right, 0xF2DDA4, rt::tr_noop("ВРЕМЯ"));
  label("swap_label", 4, {20, 184, 80, 198}, 10, rt::Align::Center, 0xF2DDA4, rt::tr_noop("обмен"));
}

void GameClip::relabel() {
  for (const auto& [field, text] : hud_labels_) field->set_text(rt::tr(text));
  if (auto* hint = dynamic_cast<ui::Button*>(child_ptr("hint_btn"))) hint->set_caption(rt::tr("Подсказка"));
  if (auto* menu = dynamic_cast<ui::Button*>(child_ptr("menu_btn"))) menu->set_caption(rt::tr("Меню"));
}

void GameClip::build_frames() {
  on_frame(kFrameSetUp, [this] {
    stop();
    open_game();
  });
  on_frame(kFrameResolve, [this] {
    stop();
    withdraw_hint();
    begin_pass_points();
    check_balls(true);
  });
  // Both take the gun's press handler away: a press there would start a strong bug's gauge with
  // no wait to shoot in. The falls also withdraw the hint.
  on_frame(kFrameFalls, [this] {
    stop();
    withdraw_hint();
    gun->on_mouse_down = nullptr;
    start_falls();
  });
  on_frame(kFrameRefill, [this] {
    stop();
    gun->on_mouse_down = nullptr;
    start_refill();
  });
  on_frame(kFrameCheck, [this] {
    stop();
    enter_check();
  });
  on_frame(kFrameGun, [this] {
    stop();
    enter_gun();
  });
  for (int f = kFrameLevelDone; f <= kGameFrames; ++f) on_frame(f, [this] { stop(); });
  on_frame(kFrameLevelDone, [this] {
    stop();
    fly_apart();
  });
  on_frame(kFrameNextLevel, [this] {
    stop();
    enter_next_level();
  });
  if (adventure()) {
    on_frame(kFrameGameOver, [this] {
      stop();
      end_game(false);
    });
    on_frame(kFrameGameDone, [this] {
      stop();
      end_game(true);
    });
  } else {
    // Never reached in play: the endless game ends through its menu.
    on_frame(kFrameGameOver, [this] {
      stop();
      gamestoped = true;
    });
  }
}

void GameClip::enter(int frame_number) { goto_and_stop(frame_number); }

bool GameClip::lesson_shown() const {
  for (const rt::Clip* c : children()) {
    if (c->depth() >= depth::kLesson) return true;
  }
  return false;
}

GameMenu* GameClip::game_menu() const { return dynamic_cast<GameMenu*>(child_ptr("menu")); }

Ball* GameClip::gun_ball() const { return gun->ball(); }

// ---- the board -----------------------------------------------------------------------------

bool GameClip::line_locked(Line line, int index) const {
  for (int k = 0; k < kBoardSize; ++k) {
    const Ball* b = line == Line::Row ? bug_at(k, index) : bug_at(index, k);
    if (cell_caged(b)) return true;
  }
  return false;
}

bool GameClip::line_locked(EntryPoint e) const {
  return line_locked(is_row(e.side) ? Line::Row : Line::Column, e.line);
}

BoardView GameClip::board_view() const {
  BoardView v;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const Ball* b = bug_at(i, j);
      v.frame[i][j] = b ? b->current_frame() : 0;
      v.caged[i][j] = cell_caged(b);
    }
  }
  return v;
}

// ---- services ------------------------------------------------------------------------------

void GameClip::snd(const std::string& name) {
  if (sound_sink) {
    sound_sink(name);
  } else if (movie::Root* root = movie::Root::of(stage_)) {
    root->snd(name);
  }
}

void GameClip::sndstop(const std::string& name) {
  if (sound_stop_sink) {
    sound_stop_sink(name);
  } else if (!sound_sink) {
    if (movie::Root* root = movie::Root::of(stage_)) root->sndstop(name);
  }
}

const movie::TuningTable* GameClip::tuning() const {
  if (tuning_table) return &*tuning_table;
  if (movie::Root* root = movie::Root::of(stage_)) {
    const auto& t = adventure() ? root->adv_vars() : root->endl_vars();
    if (t) return &*t;
  }
  return nullptr;
}

void GameClip::withdraw_hint() {
  hintx.reset();
  hinty.reset();
  hintrot.reset();
  if (rt::Clip* arrow = arrow_mc.get()) {
    // The arrow plays its vanishing and removes itself; one without it simply goes.
    if (arrow->label_frame("vanish")) {
      arrow->goto_and_play("vanish");
    } else {
      arrow->remove();
    }
  }
  arrow_mc = {};
}

rt::ClipPtr make_adventure_clip(rt::Stage& stage) { return std::make_shared<GameClip>(stage, Mode::Adventure); }

rt::ClipPtr make_endless_clip(rt::Stage& stage) { return std::make_shared<GameClip>(stage, Mode::Endless); }

void GameClip::mask_board() {
  // The board clip only moves (it drops in from above), so the playfield is its mask less its
  // place.
  balls_cont->set_mask({kPlayfield.x0 - balls_cont->x, kPlayfield.y0 - balls_cont->y, kPlayfield.x1 - balls_cont->x,
                        kPlayfield.y1 - balls_cont->y});
}

}  // namespace orvik::game
