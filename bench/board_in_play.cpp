// The board in play: set up as the game sets up an endless game waiting for its shot.
#include "bench/board_in_play.h"

#include <memory>

#include "game/ball.h"
#include "game/board_text.h"
#include "game/game_clip.h"
#include "movie/root/tuning.h"

namespace orvik::bench {
namespace {

// Two bombs, and lines that the first shots can complete.
constexpr const char* kBoard =
    "5 8 3 2 1 7 "
    "2 3 8 6 6 8 "
    "5 8 2 5 3 4 "
    "4 6 2 3 7 6 "
    "5 4 22 6 5 7 "
    "1 8 7 26 2 3";

}  // namespace

BoardInPlay::BoardInPlay(rt::Stage& stage) : stage_(stage) { start(); }

void BoardInPlay::start() {
  rt::Stage& stage = stage_;
  stage.random().seed(11);
  auto clip = std::make_shared<game::GameClip>(stage, game::Mode::Endless);
  game::GameClip& g = *clip;
  g.time = 96;
  g.goto_and_stop(game::kFrameGun);
  g.sound_sink = [](const std::string&) {};
  g.sound_stop_sink = [](const std::string&) {};
  g.music_sink = [](const std::string&) {};
  stage.root().add_child(std::move(clip), "game", 10);  // in place of the last one
  g.balls_cont->y = game::kBoardY;
  game::set_board(g, kBoard);
  // Every bug lies at a random quarter turn, as the game's own fill leaves them.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (game::Ball* b = g.bug_at(i, j)) b->rotation = 90.0 * stage.random(4);
  movie::TuningTable table;
  movie::parse_data("level_prob_1=0,0,1,1", table);
  g.tuning_table = table;
  stage.run_script([&g] {
    g.gun_ball()->goto_and_stop(3);
    g.gun_ball()->start("new_ball");
    g.install_aim();
    g.goto_and_stop(game::kFrameCheck);
  });
}

void BoardInPlay::tick() {
  // A fresh board every ten seconds, as a new level brings, so that every stretch of play has
  // turned bugs and bombs (falling bugs land upright, and bombs go off).
  if (t_ > 0 && t_ % kCycleTicks == 0) start();
  // The pointer goes round the board's four sides, a line every eight ticks; a shot every fifty.
  const int t = t_ % kCycleTicks;
  const int line = (t / 8) % 24;
  const int side = line / 6, k = line % 6;
  const double along = 60.0 * k;
  const rt::Point p = side == 0   ? rt::Point{215, game::kBoardY + along}
                      : side == 1 ? rt::Point{game::kBoardX + along, 20}
                      : side == 2 ? rt::Point{790, game::kBoardY + along}
                                  : rt::Point{game::kBoardX + along, 570};
  stage_.push_input(rt::InputEvent::move(p.x + (t % 8), p.y));
  if (t % 50 == 40) stage_.push_input(rt::InputEvent::down(p.x, p.y));
  if (t % 50 == 43) stage_.push_input(rt::InputEvent::up(p.x, p.y));
  stage_.tick();
  ++t_;
}

}  // namespace orvik::bench
