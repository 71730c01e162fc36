// The game without a mouse: a new player is made, an adventure started, aimed at and shot with
// key presses alone, on the real movie, bridge and store. The test reads the screen (the tree)
// to decide, as a player looks; it never moves the pointer or presses a button itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/bug_kind.h"
#include "game/game_clip.h"
#include "game/push_rules.h"
#include "movie/root/root.h"
#include "player.h"

using namespace orvik;
using namespace orvik::play;

namespace {

struct KeysAlone {
  Player p{21};
  rt::Point pointer_before{-1, -1};

  void press(rt::Key k) {
    p.game().key(rt::KeyEvent{k, k == rt::Key::Space ? U' ' : 0});
    p.tick(2);
  }
  // Arrows towards the clip at `path` until the pointer rests on it, then Return.
  void choose(const std::string& path) {
    if (!p.wait_for([&] { return Player::shown(p.find(path)); }, 300)) p.fail(path + " never showed");
    for (int k = 0; k < 20; ++k) {
      rt::Clip* target = p.find(path);
      if (p.stage().button_at(p.stage().pointer()) == target) {
        press(rt::Key::Return);
        return;
      }
      const rt::Rect r = target->world_transform().map_rect(target->hit_area ? *target->hit_area : target->local_bounds());
      const double dx = (r.x0 + r.x1) / 2 - p.stage().pointer().x, dy = (r.y0 + r.y1) / 2 - p.stage().pointer().y;
      press(std::abs(dx) > std::abs(dy) ? (dx > 0 ? rt::Key::Right : rt::Key::Left)
                                        : (dy > 0 ? rt::Key::Down : rt::Key::Up));
    }
    p.fail("the arrows never reached " + path);
  }
  // Arrows until the gun aims at line `e`.
  void aim(game::GameClip& g, game::EntryPoint e) {
    for (int k = 0; k < 30 && g.dframe != game::aim_frame(e); ++k) {
      const rt::Point at = p.stage().pointer();
      const double want_x = e.side == game::Side::Left ? 215 : e.side == game::Side::Right ? 790 : 365 + 60.0 * e.line;
      const double want_y = e.side == game::Side::Top ? 20 : e.side == game::Side::Bottom ? 570 : 140 + 60.0 * e.line;
      const double dx = want_x - at.x, dy = want_y - at.y;
      press(std::abs(dx) > std::abs(dy) ? (dx > 0 ? rt::Key::Right : rt::Key::Left)
                                        : (dy > 0 ? rt::Key::Down : rt::Key::Up));
    }
    if (g.dframe != game::aim_frame(e)) p.fail("the arrows never aimed at the line");
    p.wait_for([&] { return g.gun->ready_to_shoot; }, 40);
  }
};

}  // namespace

TEST(KeysAlone, ANewPlayerStartsAnAdventureShootsAndScores) {
  KeysAlone k;
  try {
    // The logos give way to a key; the name is typed and confirmed.
    for (int n = 0; n < 150 && k.p.stage().root().current_frame() < movie::kMainFrame; ++n) k.press(rt::Key::Return);
    ASSERT_EQ(k.p.stage().root().current_frame(), movie::kMainFrame);
    ASSERT_TRUE(k.p.wait_for([&] { return Player::shown(k.p.find("menu.name_entry.ok_btn")); }, 100));
    k.p.game().type("Клава");
    k.choose("menu.name_entry.ok_btn");
    k.choose("menu.main_screen.game_btn");
    k.choose("menu.game_select.adventure_game_btn");
    k.choose("menu.game_start.new_game_btn");
    k.choose("game.map.play_btn");
    k.choose("game.tutor1.skip_btn");
    ASSERT_TRUE(k.p.wait_for([&] { return k.p.board_game()->panel_ok() != nullptr; }, 200));
    k.choose("game.menu.ok_btn");

    game::GameClip& g = *k.p.board_game();
    int shots = 0;
    while (g.score == 0) {
      ASSERT_LT(shots, 10);
      ASSERT_TRUE(k.p.wait_for([&] { return g.current_frame() == game::kFrameGun && g.gun->on_mouse_up && !g.reloading() && g._k > 4; }, 400));
      // Where the loaded bug makes a group, as a player sees it.
      const game::BoardView board = g.board_view();
      std::optional<game::EntryPoint> line;
      for (const game::EntryPoint e : game::check_order()) {
        if (!game::line_locked(board, e) && game::entry_count(board, e, g.gun_ball()->current_frame()) > 0) line = e;
      }
      ASSERT_TRUE(line.has_value());
      k.aim(g, *line);
      k.press(rt::Key::Return);
      ++shots;
      k.p.wait_for([&] { return g.score > 0 || g.current_frame() == game::kFrameGun; }, 100);
    }
    EXPECT_GT(g.score, 0);
    // Tab swaps the loaded and the next bug, as the right button does.
    ASSERT_TRUE(k.p.wait_for([&] { return g.current_frame() == game::kFrameGun && g.next_ball->visible && !g.reloading(); }, 400));
    const int loaded = g.gun_ball()->current_frame(), next = g.next_ball->current_frame();
    k.press(rt::Key::Tab);
    EXPECT_EQ(g.gun_ball()->current_frame(), next);
    EXPECT_EQ(g.next_ball->current_frame(), loaded);
  } catch (const PlayFailure& f) {
    FAIL() << f.what();
  }
}
