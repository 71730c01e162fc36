// The snapshot scenes: fixed boards driven a few ticks into an animation.
#include "game/board_snapshot.h"

#include "game/adventure_map.h"
#include "game/map_road.h"
#include "ui/button.h"
#include "game/ball_anim.h"
#include "game/board_text.h"
#include "game/hud.h"
#include "game/bug_kind.h"
#include "movie/root/tuning.h"

namespace orvik::game {
namespace {

constexpr int kGameDepth = 10;

void ticks(rt::Stage& stage, int n) {
  for (int k = 0; k < n; ++k) stage.tick();
}

// A game clip waiting on frame 6 over a board of our choosing.
GameClip& waiting_game(rt::Stage& stage, Mode mode, const char* board) {
  auto clip = std::make_shared<GameClip>(stage, mode);
  clip->time = 96;  // mid sub-level; the drain stands still (tick 0)
  clip->time_mc->set_marker(clip->time);
  clip->lev_txt = mode == Mode::Adventure ? "1-2" : "2";
  clip->score = 1240;
  clip->goto_and_stop(kFrameGun);
  GameClip& game = *clip;
  stage.root().add_child(std::move(clip), "game", kGameDepth);
  game.balls_cont->y = kBoardY;
  game.mask_board();
  set_board(game, board);
  return game;
}

// A quiet board save for three 7s that one push can bring together.
constexpr const char* kSevens =
    "1 7 3 4 5 6 "
    "3 4 7 6 1 2 "
    "5 6 7 2 3 4 "
    "1 2 3 4 5 6 "
    "3 4 5 6 1 2 "
    "5 6 1 2 3 4";

// The mouse to a stage point, handled on the next tick.
void point(rt::Stage& stage, double x, double y) { stage.push_input(rt::InputEvent::move(x, y)); }

// The game loaded, aimed and on its way into a wait through frame 5 (which draws the next bug).
void arm(rt::Stage& stage, GameClip& game, int loaded, const char* table) {
  game.sound_sink = [](const std::string&) {};
  game.sound_stop_sink = [](const std::string&) {};
  movie::TuningTable t;
  movie::parse_data(table, t);
  game.tuning_table = t;
  stage.run_script([&game, loaded] {
    game.gun_ball()->goto_and_stop(loaded);
    game.gun_ball()->start("new_ball");
    game.install_aim();
    game.goto_and_stop(kFrameCheck);
  });
}

}  // namespace

const std::vector<SnapshotInfo> kSnapshotScenes = {{SnapshotScene::FreshBoard, "fresh_board"},
                                                   {SnapshotScene::Bursting, "bursting"},
                                                   {SnapshotScene::BombGoingOff, "bomb_going_off"},
                                                   {SnapshotScene::WebClosing, "web_closing"},
                                                   {SnapshotScene::Tumbling, "tumbling"},
                                                   {SnapshotScene::Aiming, "aiming"},
                                                   {SnapshotScene::StrongPush, "strong_push"},
                                                   {SnapshotScene::RainbowCrossing, "rainbow_crossing"},
                                                   {SnapshotScene::LevelComplete, "level_complete"},
                                                   {SnapshotScene::Map, "map"},
                                                   {SnapshotScene::GameOver, "game_over"},
                                                   {SnapshotScene::LowTime, "low_time"},
                                                   {SnapshotScene::Refused, "refused"},
                                                   {SnapshotScene::LevelBanner, "level_banner"},
                                                   {SnapshotScene::LevelTally, "level_tally"},
                                                   {SnapshotScene::Rescue, "rescue"}};

GameClip& build_board_snapshot(rt::Stage& stage, SnapshotScene scene, uint64_t seed) {
  stage.random().seed(seed);
  switch (scene) {
    case SnapshotScene::FreshBoard: {
      stage.set_var("last_bombs", 2);
      stage.set_var("last_cages", 3);
      stage.set_var("skiptutorial", true);
      auto clip = std::make_shared<GameClip>(stage, Mode::Adventure);
      GameClip& game = *clip;
      game.sound_sink = [](const std::string&) {};
      game.music_sink = [](const std::string&) {};
      stage.root().add_child(std::move(clip), "game", kGameDepth);
      // The first map's play button, then the board drops in; the start panel waits for OK.
      if (AdventureMap* m = game.map()) stage.run_script([m] { m->play_btn()->on_release(); });
      ticks(stage, kBoardEntryFrames);
      return game;
    }
    case SnapshotScene::Bursting: {
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "5 8 3 3 1 7 "
                                    "2 4 4 4 4 8 "
                                    "5 8 2 5 6 4 "
                                    "4 6 7 9 3 6 "
                                    "5 4 7 6 5 7 "
                                    "1 8 7 6 2 3");
      stage.run_script([&game] { game.goto_and_stop(kFrameResolve); });
      ticks(stage, 4);
      return game;
    }
    case SnapshotScene::BombGoingOff: {
      GameClip& game = waiting_game(stage, Mode::Endless,
                                    "5 8 3 2 1 7 "
                                    "2 3 8 6 6 8 "
                                    "5 8 2 5 3 4 "
                                    "4 6 2 3 7 6 "
                                    "5 4 22 6 5 7 "
                                    "1 8 7 26 2 3");
      stage.run_script([&game] { game.goto_and_stop(kFrameResolve); });
      ticks(stage, kBlowTicks + 5);
      return game;
    }
    case SnapshotScene::WebClosing: {
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "5 8 3 2 1 7 "
                                    "2 3c 8 2 6 8 "
                                    "5 8 2 5 6 4 "
                                    "4 6 7 3 3 6 "
                                    "5 4 8 6 5 7 "
                                    "1 8 7 6 2 3");
      stage.run_script([&game] {
        GameClip::lock_animated(*game.bug_at(3, 2));
        GameClip::lock_animated(*game.bug_at(4, 4));
      });
      ticks(stage, 5);
      return game;
    }
    case SnapshotScene::Tumbling: {
      GameClip& game = waiting_game(stage, Mode::Endless,
                                    "5 8 3 2 1 7 "
                                    "2 3 8 2 6 8 "
                                    "5 8 2 5 6 4 "
                                    "4 6 7 3 3 6 "
                                    "5 4 8 6 5 7 "
                                    "1 8 7 6 2 3");
      stage.run_script([&game] {
        for (int i : {4, 5}) {
          Ball* b = game.bug_at(i, 2);
          b->dx = 20;
          b->dy = 0;
          b->start("dissappear");
          game.set_cell(i, 2, rt::ClipRef());
        }
      });
      ticks(stage, 5);
      return game;
    }
    case SnapshotScene::Aiming: {
      // The gun on the right of row 0 with its outline, the hint arrow on the last match, the
      // next bug in its slot and its announcement still showing.
      GameClip& game = waiting_game(stage, Mode::Adventure, kSevens);
      arm(stage, game, 8, "level_prob_1_1=0,0,1,0");
      point(stage, 790, kBoardY);
      ticks(stage, 20);
      stage.run_script([&game] { game.hint_btn_onRelease(); });
      ticks(stage, 4);
      return game;
    }
    case SnapshotScene::StrongPush: {
      // A strong bug held to full power, two ticks into its push along row 2: three bugs tumble
      // off the far end and the next bug flies into the gun.
      GameClip& game = waiting_game(stage, Mode::Endless, kSevens);
      arm(stage, game, 14, "level_prob_1=0,0,0,1");
      point(stage, 215, kBoardY + 120);
      ticks(stage, 20);
      stage.push_input(rt::InputEvent::down(215, kBoardY + 120));
      ticks(stage, 12);
      stage.push_input(rt::InputEvent::up(215, kBoardY + 120));
      ticks(stage, 3);
      return game;
    }
    case SnapshotScene::RainbowCrossing: {
      // A rainbow four ticks into its crossing of column 3, which holds a web and a bomb.
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "1 7 3 4 5 6 "
                                    "3 4 7 6c 1 2 "
                                    "5 6 7 2 3 4 "
                                    "1 2 3 24 5 6 "
                                    "3 4 5 6 1 2 "
                                    "5 6 1 2 3 4");
      arm(stage, game, kRainbow, "level_prob_1_1=0,0,0,0");
      point(stage, kBoardX + 180, 20);
      ticks(stage, 20);
      stage.push_input(rt::InputEvent::down(kBoardX + 180, 20));
      stage.push_input(rt::InputEvent::up(kBoardX + 180, 20));
      ticks(stage, 5);
      return game;
    }
    case SnapshotScene::LevelComplete: {
      // A full bar with two bombs on the board; the bugs are a quarter of the way out.
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "1 2 3 4 5 6 3 4 21 6 1 2 5 6 1 2 3 4 1 2 3 24 5 6 3 4 5 6 1 2 5 6 1 2 3 4");
      game.level_complete = true;
      game.time = kTimeFull;
      game.time_mc->set_marker(game.time);
      arm(stage, game, 3, "");
      ticks(stage, 1 + kFlyApartTicks / 4);
      return game;
    }
    case SnapshotScene::Map:
      // The map after 3-2: eleven sub-levels done, 3-3 blinking.
      return build_map_snapshot(stage, 11);
    case SnapshotScene::GameOver: {
      GameClip& game = waiting_game(stage, Mode::Adventure, kSevens);
      arm(stage, game, 3, "");
      game.score = 4210;
      stage.run_script([&game] {
        game.tick = 1;
        game.time = 0.5;
      });
      ticks(stage, 3);
      return game;
    }
    case SnapshotScene::LowTime: {
      // The last seconds: the bar red and pulsing, the gun aimed at row 2 beside it.
      GameClip& game = waiting_game(stage, Mode::Adventure, kSevens);
      arm(stage, game, 8, "level_prob_1_1=0,0,0,0");
      game.time = 11;
      game.time_mc->set_marker(game.time);
      point(stage, 215, kBoardY + 120);
      ticks(stage, 20);
      return game;
    }
    case SnapshotScene::Refused: {
      // An 8 shot into row 3, where it makes no group: the line flashes red, the bug shakes its head.
      GameClip& game = waiting_game(stage, Mode::Adventure, kSevens);
      arm(stage, game, 8, "level_prob_1_1=0,0,0,0");
      point(stage, 215, kBoardY + 180);
      ticks(stage, 20);
      stage.push_input(rt::InputEvent::down(215, kBoardY + 180));
      stage.push_input(rt::InputEvent::up(215, kBoardY + 180));
      ticks(stage, 2);
      return game;
    }
    case SnapshotScene::LevelBanner: {
      // The map of 2-1 played: its board drops in under the banner.
      GameClip& game = build_map_snapshot(stage, 4);
      stage.run_script([&game] { game.map()->play_btn()->on_release(); });
      ticks(stage, 7);
      return game;
    }
    case SnapshotScene::LevelTally: {
      // 1-2 done with 312 points: the tally over the board flying apart.
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "1 2 3 4 5 6 3 4 21 6 1 2 5 6 1 2 3 4 1 2 3 24 5 6 3 4 5 6 1 2 5 6 1 2 3 4");
      game.level_start_score = game.score - 312;
      game.level_complete = true;
      game.time = kTimeFull;
      game.time_mc->set_marker(game.time);
      arm(stage, game, 3, "");
      ticks(stage, 9);
      return game;
    }
    case SnapshotScene::Rescue: {
      // Every line locked: the check finds no move for the 3 and makes it a strong bug.
      GameClip& game = waiting_game(stage, Mode::Adventure,
                                    "1c 2 3 4 5 6 3 4c 5 6 1 2 5 6 1c 2 3 4 1 2 3 4c 5 6 3 4 5 6 1c 2 5 6 1 2 3 4c");
      game.level = 2;
      arm(stage, game, 3, "level_prob_1_1=0,0,0,0");
      point(stage, kBoardX + 120, 20);
      ticks(stage, 14);
      return game;
    }
  }
  return waiting_game(stage, Mode::Endless, ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .");
}

GameClip& build_map_snapshot(rt::Stage& stage, int completed, int after_ticks) {
  GameClip& game = waiting_game(stage, Mode::Adventure, kSevens);
  game.sound_sink = [](const std::string&) {};
  game.music_sink = [](const std::string&) {};
  stage.set_var("skiptutorial", true);
  game.level = completed;
  stage.run_script([&game] { game.goto_and_stop(kFrameNextLevel); });
  // By default past the marker's walk to its stop and the landmark's flash.
  ticks(stage, after_ticks >= 0 ? after_ticks : kTravelDelay + kTravelTicks + 16);
  return game;
}

}  // namespace orvik::game
