// Screen changes as the window sees them: the movie marks each new screen once (the window fades
// there), and drawing the fades changes nothing in the movie.
#include <gtest/gtest.h>

#include <cairo.h>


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
  // The game is drawn every tick as the window draws it, fades and all: drawing changes nothing
  // the movie has (its tree, its variables, its tick, its screens), so its timing cannot depend on
  // the fades. (Two games side by side cannot be compared: the audio engine's thread answers the
  // movie in real time.)
  play::Player p(kSeed);
  const int w = 320, h = 240;
  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  render::ScreenFade fade;
  render::ShownFrame shown;
  int fading_frames = 0, drawn = 0;
  p.on_tick = [&] {
    const uint64_t scene = render::Renderer::scene_signature(p.stage());
    const auto vars = p.stage().vars();
    const uint64_t tick = p.stage().ticks(), cuts = p.stage().cuts();
    fade.draw(p.game().renderer(), window, p.stage(), w, h, shown);
    ++drawn;
    fading_frames += fade.active() ? 1 : 0;
    ASSERT_EQ(render::Renderer::scene_signature(p.stage()), scene) << "tick " << tick;
    ASSERT_EQ(p.stage().vars(), vars) << "tick " << tick;
    ASSERT_EQ(p.stage().ticks(), tick);
    ASSERT_EQ(p.stage().cuts(), cuts);
  };
  into_endless(p);
  cairo_surface_destroy(window);
  EXPECT_GT(drawn, 200);
  EXPECT_GE(fading_frames, 2 * render::ScreenFade::kFrames);  // the fades really ran
}
