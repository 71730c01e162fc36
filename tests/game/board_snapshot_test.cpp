// The snapshot scenes stop on the moment they are named for.
#include <gtest/gtest.h>

#include <cmath>

#include "game/adventure_map.h"
#include "game/ball_anim.h"
#include "game/board_snapshot.h"
#include "game/hud.h"

using namespace orvik;
using namespace orvik::game;

namespace {

// Walks the board clip's children rather than its cells. The cast skips any child that is not a
// Ball, so other clips on the board do not disturb the count.
int bugs_in(const GameClip& game, BallState state) {
  int n = 0;
  for (rt::Clip* c : game.balls_cont->children()) {
    if (auto* b = dynamic_cast<Ball*>(c); b && b->anim().state() == state) ++n;
  }
  return n;
}

TEST(BoardSnapshot, EachSceneShowsItsMoment) {
  // Each scene gets a stage of its own, so nothing carries over. The switch has no default: a
  // scene added to the list needs its own case, or only the check on the clip's name runs for it.
  for (const auto& s : kSnapshotScenes) {
    SCOPED_TRACE(s.name);
    rt::Stage stage;
    GameClip& game = build_board_snapshot(stage, s.scene);
    EXPECT_EQ(stage.root().child("game").get(), &game);
    switch (s.scene) {
      case SnapshotScene::FreshBoard:
        EXPECT_EQ(game.balls_cont->y, kBoardY);
        EXPECT_GE(game.balls_count, 36);
        break;
      case SnapshotScene::Bursting:
        EXPECT_GE(bugs_in(game, BallState::Chainblow), 3);
        break;
      case SnapshotScene::BombGoingOff:
        // Blow and Chainblow are separate states, so the bomb is not among the three: at least
        // four bugs are going off.
        EXPECT_EQ(bugs_in(game, BallState::Blow), 1);
        EXPECT_GE(bugs_in(game, BallState::Chainblow), 3);
        break;
      case SnapshotScene::WebClosing: {
        int closing = 0;
        for (int i = 0; i < kBoardSize; ++i) {
          for (int j = 0; j < kBoardSize; ++j) {
            const int f = game.bug_at(i, j)->cage()->current_frame();
            // A web rests on frame 1 when open and 10 when closed, so only frames 2 to 9 add one:
            // frame 5 counts, 1 and 10 do not.
            closing += f > 1 && f < 10;
          }
        }
        EXPECT_EQ(closing, 2);
        break;
      }
      case SnapshotScene::Tumbling:
        // A falling bug is removed once it drops below the stage, so the scene must stop while
        // both are still in flight.
        EXPECT_EQ(bugs_in(game, BallState::Dissappear), 2);
        break;
      case SnapshotScene::Aiming:
        EXPECT_TRUE(game.gun->ready_to_shoot);
        EXPECT_EQ(game.gun->dir, "right");
        EXPECT_FALSE(game.balls_cont->graphics().empty());
        EXPECT_TRUE(game.arrow_mc);
        EXPECT_TRUE(game.bonusbugtext->showing());
        EXPECT_EQ(game.next_ball->x, 140);
        break;
      case SnapshotScene::StrongPush:
        EXPECT_EQ(bugs_in(game, BallState::Dissappear), 3);
        EXPECT_TRUE(game.fly_ball->visible);
        break;
      case SnapshotScene::LevelComplete:
        EXPECT_EQ(game.current_frame(), kFrameLevelDone);
        // This corner bug rests at the board's origin. Absolute values keep opposite offsets from
        // cancelling: -12 and 12 give 24, not 0.
        EXPECT_GT(std::abs(game.bug_at(0, 0)->x) + std::abs(game.bug_at(0, 0)->y), 0);
        break;
      case SnapshotScene::Map:
        // A missing map ends the whole test here, before the next line dereferences it.
        ASSERT_NE(game.map(), nullptr);
        EXPECT_GT(game.map()->marker("3-3")->current_frame(), 1);
        break;
      case SnapshotScene::GameOver:
        EXPECT_EQ(game.current_frame(), kFrameGameOver);
        EXPECT_NE(game.panel_ok(), nullptr);
        break;
      case SnapshotScene::RainbowCrossing:
        EXPECT_EQ(game.current_frame(), kFrameGun);
        EXPECT_EQ(bugs_in(game, BallState::Shoot), 1);
        break;
      case SnapshotScene::LowTime:
        EXPECT_TRUE(game.time_mc->alarming());
        EXPECT_EQ(game.gun->dir, "left");
        break;
      case SnapshotScene::Refused:
        EXPECT_NE(game.child_ptr("refused_line"), nullptr);
        // The head shake falls back to NewBall after kNoNoTicks, so the scene has to stop within
        // it.
        EXPECT_EQ(game.gun_ball()->anim().state(), BallState::NoNo);
        break;
      case SnapshotScene::LevelBanner:
        EXPECT_NE(game.child_ptr("level_banner"), nullptr);
        EXPECT_EQ(game.lev_txt, "2-1");
        break;
      case SnapshotScene::LevelTally:
        EXPECT_EQ(game.current_frame(), kFrameLevelDone);
        // LevelComplete stops on the same frame; the tally clip tells this scene apart.
        EXPECT_NE(game.child_ptr("level_tally"), nullptr);
        break;
      case SnapshotScene::Rescue:
        EXPECT_EQ(game.gun_ball()->current_frame(), 13);
        EXPECT_NE(game.child_ptr("rescue_call"), nullptr);
        break;
    }
  }
}

}  // namespace
