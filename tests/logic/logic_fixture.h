// A logic clip on a headless stage, as the root puts it there, with its sounds, music and host
// commands recorded and a pointer and keyboard to play it with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "logic/logic_clip.h"
#include "logic/logic_menu.h"
#include "logic/tutor_stand_in.h"
#include "runtime/stage.h"
#include "solver.h"

namespace orvik::logic::testing {

// Root frames the logic mode jumps to.
inline constexpr int kRootMain = 272, kRootLogic = 273;

struct LogicOnStage {
  rt::Stage stage;
  LogicClip* game = nullptr;
  std::vector<std::string> sounds, musics;
  std::vector<std::pair<std::string, std::string>> commands;

  explicit LogicOnStage(const rt::Value& last_lev = rt::Value(1), bool tutorials = false) {
    auto root = std::make_shared<rt::Clip>(275);
    root->add_label("main", kRootMain);
    root->add_label("logic_game", kRootLogic);
    stage.set_root(root);
    stage.root().goto_and_stop(kRootLogic);
    stage.set_host([this](const std::string& c, const std::string& a) { commands.emplace_back(c, a); });
    stage.set_var("last_lev", last_lev);
    stage.set_var("skiptutorial", !tutorials);
    stage.set_var("last_player", "Анна");
    stage.set_var("fullsceen", true);
    stage.set_var("soundvol", 50);
    stage.set_var("musicvol", 50);
    enter();
  }

  // A new logic clip, as the root makes one when it enters `logic_game`.
  void enter() {
    if (game) game->remove();
    auto clip = std::make_shared<LogicClip>(stage);
    clip->sound_sink = [this](const std::string& s) { sounds.push_back(s); };
    clip->music_sink = [this](const std::string& m) { musics.push_back(m); };
    clip->x = kClipX;
    clip->y = kClipY;
    game = clip.get();
    stage.root().add_child(std::move(clip), "game", 10);
    stage.tick();
  }

  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) stage.tick();
  }
  // Ticks until `done` holds (checked before each tick); false past `limit`.
  bool tick_until(const std::function<bool()>& done, int limit = 200) {
    for (int k = 0; k <= limit; ++k) {
      if (done()) return true;
      stage.tick();
    }
    return false;
  }
  void move(double x, double y) { stage.push_input(rt::InputEvent::move(x, y)); }
  void down(double x, double y) { stage.push_input(rt::InputEvent::down(x, y)); }
  void up(double x, double y) { stage.push_input(rt::InputEvent::up(x, y)); }
  void click(double x, double y) {
    move(x, y);
    down(x, y);
    up(x, y);
    tick();
  }
  void key(rt::Key k) {
    stage.push_input(rt::InputEvent::key_down({k, k == rt::Key::Space ? U' ' : U'\0'}));
    tick();
  }

  // Moves the pointer and waits until the gun stands on the line it points at.
  bool settle_at(rt::Point p) {
    move(p.x, p.y);
    tick();
    return tick_until([this] { return game->gun->ready_to_shoot; });
  }

  // A stage point that aims the gun at a line and lies inside the shooting zone.
  static rt::Point aim_point(Line line) {
    const double along = kCell * line.index;
    switch (line.side) {
      case Side::Left: return {kClipX - 60, kClipY + along};
      case Side::Right: return {kClipX + 420, kClipY + along};
      case Side::Top: return {kClipX + along, kClipY - 60};
      case Side::Bottom: return {kClipX + along, kClipY + 420};
    }
    return {};
  }

  bool waiting_for_a_shot() const {
    return game->current_frame() == kFrameGun && game->armed() && !game->sliding();
  }
  // Points the gun at the line, waits until it stands there, clicks, and waits for the shot to
  // play out (the gun armed again, or the level solved).
  void shoot(Line line) {
    ASSERT_TRUE(tick_until([this] { return waiting_for_a_shot(); }));
    const rt::Point p = aim_point(line);
    ASSERT_TRUE(settle_at(p));
    const int moves = game->puzzle.moves;
    down(p.x, p.y);
    up(p.x, p.y);
    tick();
    ASSERT_EQ(game->puzzle.moves, moves + 1) << "the click did not shoot";
    ASSERT_TRUE(tick_until([this] { return waiting_for_a_shot() || game->current_frame() == kFrameLevelDone; }));
  }
  // Plays the solver's answer for the level on show, through the queue key and the mouse.
  int solve_level() {
    Puzzle plan = game->puzzle;
    const auto actions = solve(plan);
    EXPECT_TRUE(actions.has_value());
    if (!actions) return -1;
    for (const Action& a : *actions) {
      for (int k = 0; k < a.rotations; ++k) key(rt::Key::Space);
      shoot(a.line);
      if (::testing::Test::HasFatalFailure()) return -1;
    }
    return static_cast<int>(actions->size());
  }

  // The colour frames on the board, by column then row, as the bugs show them.
  std::vector<int> board_frames() const {
    std::vector<int> out;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) out.push_back(game->balls[x][y].frame());
    }
    return out;
  }
  // The same, drawn from the rules' board.
  std::vector<int> model_frames() const {
    std::vector<int> out;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) out.push_back(game->colors[game->puzzle.at(x, y)]);
    }
    return out;
  }
  // What the loaded bug and the five slots show.
  std::vector<int> queue_frames() const {
    std::vector<int> out{game->gun->ball->current_frame()};
    for (auto* slot : game->next_ball) out.push_back(slot->current_frame());
    return out;
  }
  std::vector<int> queue_head_frames() const {
    std::vector<int> out;
    for (size_t k = 0; k < 6; ++k) out.push_back(game->colors[game->puzzle.nextbugs[k]]);
    return out;
  }

  int count(const std::string& what) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), what)); }
  std::vector<std::string> command_names() const {
    std::vector<std::string> out;
    for (const auto& c : commands) out.push_back(c.first);
    return out;
  }
  LogicMenu* menu() const { return game->menu(); }
  rt::Clip* find(const std::string& dotted) const {
    rt::Clip* c = game;
    size_t start = 0;
    while (c && start <= dotted.size()) {
      const size_t dot = dotted.find('.', start);
      c = c->child_ptr(dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return c;
  }
  // Clicks the middle of a button found by its path under the logic clip.
  void press_button(const std::string& dotted) {
    rt::Clip* b = find(dotted);
    ASSERT_NE(b, nullptr) << dotted;
    ASSERT_TRUE(b->hit_area.has_value()) << dotted;
    const rt::Point p = b->local_to_global({(b->hit_area->x0 + b->hit_area->x1) / 2, (b->hit_area->y0 + b->hit_area->y1) / 2});
    click(p.x, p.y);
  }
};

}  // namespace orvik::logic::testing
