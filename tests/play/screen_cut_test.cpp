// Screen changes as the window sees them: the movie marks each new screen once (the window fades
// there), and drawing the fades changes nothing in the movie: the same ticks, the same tree, the
// same commands as a game nobody draws.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "render/fade.h"
#include "player.h"

using namespace orvik;

namespace {

constexpr uint64_t kSeed = 11;

// Main screen, the game choice, then into the endless game and a little play.
void into_endless(play::Player& p) {
  p.to_main_screen();
  p.click_when_shown("menu.main_screen.game_btn", 400);
  p.click_when_shown("menu.game_select.speed_game_btn", 400);
  ASSERT_TRUE(p.wait_for([&] { return p.board_game() != nullptr; }, 400));
  p.tick(80);
  p.click_at(400, 300);
  p.tick(40);
}

}  // namespace

TEST(ScreenCutTest, EachMenuPageAndTheGameStartAScreenOnce) {
  play::Player p(kSeed);
  p.to_main_screen();
  const uint64_t on_main = p.stage().cuts();
  EXPECT_GE(on_main, 1u);  // the main screen itself came after the logos
  p.tick(20);
  EXPECT_EQ(p.stage().cuts(), on_main);  // a screen standing still is no new screen
  p.click_when_shown("menu.main_screen.game_btn", 400);
  ASSERT_TRUE(p.wait_for([&] { return play::Player::shown(p.find("menu.game_select.speed_game_btn")); }, 400));
  p.tick(20);
  EXPECT_EQ(p.stage().cuts(), on_main + 1);
  p.click_when_shown("menu.game_select.speed_game_btn", 400);
  ASSERT_TRUE(p.wait_for([&] { return p.board_game() != nullptr; }, 400));
  // The board drops in and play begins: all one screen.
  p.tick(100);
  EXPECT_EQ(p.stage().cuts(), on_main + 2);
}

TEST(ScreenCutTest, FadingTheWindowLeavesTheMovieAsItIs) {
  // One game is drawn every tick as the window draws it, fades and all; the other is not drawn.
  struct Trace {
    std::vector<uint64_t> ticks, scenes;
  };
  auto record = [](play::Player& p, Trace& t) {
    t.ticks.push_back(p.stage().ticks());
    t.scenes.push_back(render::Renderer::scene_signature(p.stage()));
  };
  play::Player drawn(kSeed), plain(kSeed);
  Trace with_fades, without;
  const int w = 320, h = 240;
  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  render::ScreenFade fade;
  render::ShownFrame shown;
  int fading_frames = 0;
  drawn.on_tick = [&] {
    fade.draw(drawn.game().renderer(), window, drawn.stage(), w, h, shown);
    fading_frames += fade.active() ? 1 : 0;
    record(drawn, with_fades);
  };
  plain.on_tick = [&] { record(plain, without); };
  into_endless(drawn);
  into_endless(plain);
  cairo_surface_destroy(window);
  EXPECT_GE(fading_frames, 2 * render::ScreenFade::kFrames);  // the fades really ran
  EXPECT_EQ(with_fades.ticks, without.ticks);
  EXPECT_EQ(with_fades.scenes, without.scenes);
  EXPECT_EQ(drawn.sent, plain.sent);
}
