// The board's mask on the real renderer: bugs dropping in from above, knocked off or falling in
// are drawn only on the playfield, never over the frieze, the HUD or the buttons; the finished
// board still flies apart over the whole screen.
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>

#include "art/art_files.h"
#include "game/board_snapshot.h"
#include "render/renderer.h"

using namespace orvik;
using namespace orvik::game;

namespace {

struct Picture {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
  ~Picture() { cairo_surface_destroy(surf); }
  uint32_t at(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surf) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surf);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

struct BoardMaskTest : ::testing::Test {
  render::ArtCache art{art::art_files()};
  render::Renderer renderer{art};
  rt::Stage stage;
  BoardMaskTest() { renderer.provide_art_bounds(stage); }

  void draw(Picture& p) {
    cairo_t* cr = cairo_create(p.surf);
    renderer.draw(cr, stage, 800, 600);
    cairo_destroy(cr);
    cairo_surface_flush(p.surf);
  }
  // Pixels the board's bugs change outside the playfield, and inside it.
  std::pair<int, int> board_pixels(GameClip& game) {
    Picture with, without;
    draw(with);
    game.balls_cont->visible = false;
    draw(without);
    game.balls_cont->visible = true;
    int outside = 0, inside = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (with.at(x, y) == without.at(x, y)) continue;
        (kPlayfield.contains({x + 0.5, y + 0.5}) ? inside : outside) += 1;
      }
    }
    return {outside, inside};
  }
};

}  // namespace

TEST_F(BoardMaskTest, BugsStayOnThePlayfieldWhateverTheyDo) {
  struct Moment {
    const char* what;
    SnapshotScene scene;
    std::function<void(GameClip&)> then;
  };
  const Moment moments[] = {
      {"knocked off the board", SnapshotScene::Tumbling, nullptr},
      {"a strong push", SnapshotScene::StrongPush, nullptr},
      // A new board half-way down from above the stage: it crosses the frieze and the plates.
      {"a board dropping in", SnapshotScene::FreshBoard,
       [this](GameClip& g) {
         g.fill_board({});
         for (int k = 0; k < kBoardEntryFrames - 1; ++k) stage.tick();
         ASSERT_LT(g.balls_cont->y, kPlayfield.y0);
       }},
      // Bugs of the refill high above their cells.
      {"a refill falling", SnapshotScene::FreshBoard,
       [](GameClip& g) {
         for (rt::Clip* b : g.balls_cont->children()) b->y -= 150;
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    GameClip& game = build_board_snapshot(stage, m.scene);
    if (m.then) m.then(game);
    const auto [outside, inside] = board_pixels(game);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 20000);
  }
}

TEST_F(BoardMaskTest, TheFinishedBoardFliesApartOverTheWholeScreen) {
  GameClip& game = build_board_snapshot(stage, SnapshotScene::LevelComplete);
  EXPECT_FALSE(game.balls_cont->mask().has_value());
  // A bug flying up over the frieze is drawn there.
  rt::Clip* flyer = game.balls_cont->children().front();
  flyer->y = kPlayfield.y0 - 40 - game.balls_cont->y;
  EXPECT_GT(board_pixels(game).first, 1000);
  // The next board is masked again as it drops in.
  game.fill_board({});
  ASSERT_TRUE(game.balls_cont->mask().has_value());
  EXPECT_EQ(game.balls_cont->mask()->y0 + game.balls_cont->y, kPlayfield.y0);
}
