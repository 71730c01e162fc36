// The adventure's flow: the sub-level table and the drain, the opening (new and resumed), the
// end of a sub-level, the map between sub-levels, the next board and the two endings.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "game/adventure_map.h"
#include "game/adventure_rules.h"
#include "game/map_road.h"
#include "game/bug_kind.h"
#include "game/hud.h"
#include "ui/button.h"
#include "game_fixture.h"
#include "movie/root/tuning.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::AttachedGame;
using orvik::game::fixture::GameOnStage;

namespace {

constexpr const char* kTable =
    "rainbow_lev=5|universal_lev=10|destroyer_lev=16|start_level=1|base_web=0.9|level_prob_1_1=0.1,0.0,0.0,0.0|"
    "level_web_1_1=0.01|level_tick_1_1=1.05|level_tick_2_1=1.15|level_fon_3_3=3|level_tick_3_3=1.4";

using HostLog = std::vector<std::pair<std::string, std::string>>;

movie::TuningTable table() {
  movie::TuningTable t;
  movie::parse_data(kTable, t);
  return t;
}

// An adventure clip opened from the main menu's root variables.
struct Adventure : AttachedGame {
  HostLog host;

  explicit Adventure(const std::string& lev = "1", const std::string& time = "96", const std::string& score = "0",
                     const std::string& bombs = "0", const std::string& cages = "0") {
    stage.random().seed(5);
    stage.set_var("last_lev", lev);
    stage.set_var("last_time", time);
    stage.set_var("last_score", score);
    stage.set_var("last_bombs", bombs);
    stage.set_var("last_cages", cages);
    stage.set_var("last_player", "Оля");
    stage.set_host([this](const std::string& c, const std::string& a) { host.emplace_back(c, a); });
    attach(Mode::Adventure, table());
  }
  std::vector<std::string> shown_markers(bool blinking) const {
    std::vector<std::string> out;
    for (const MapMarker* m : game->map()->markers()) {
      if (m->visible && (m->current_frame() > 1) == blinking) out.push_back(m->name());
    }
    return out;
  }
  int bombs_on_board() const {
    int n = 0;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) n += is_bomb_frame(game->frame_at(i, j)) ? 1 : 0;
    }
    return n;
  }
  int cages_on_board() const {
    int n = 0;
    for (int i = 0; i < kBoardSize; ++i) {
      for (int j = 0; j < kBoardSize; ++j) {
        const Ball* b = game->bug_at(i, j);
        n += b && b->cage() && b->cage()->caged() ? 1 : 0;
      }
    }
    return n;
  }
};

TEST(AdventureRules, SubLevelsAlongTheMap) {
  const std::pair<int, SubLevel> cases[] = {{1, {1, 1}},  {4, {1, 4}},  {5, {2, 1}},  {9, {2, 5}},  {10, {3, 1}},
                                            {16, {4, 1}}, {23, {5, 1}}, {30, {6, 1}}, {37, {7, 1}}, {44, {8, 1}},
                                            {51, {9, 1}}, {58, {10, 1}}, {64, {10, 7}}};
  for (const auto& [level, s] : cases) EXPECT_EQ(sublevel_of(level), s) << level;
  EXPECT_EQ(label_of({3, 5}), "3-5");
  // The tuning table's next_lev column follows from lv + slv - 1.
  EXPECT_EQ(next_lev_for({1, 1}), 400);
  EXPECT_EQ(next_lev_for({1, 2}), 500);
  EXPECT_EQ(next_lev_for({2, 2}), 600);
  EXPECT_EQ(next_lev_for({3, 6}), 725);
  EXPECT_EQ(next_lev_for({10, 7}), 925);
  EXPECT_EQ(bar_colour({1, 4}), 1);
  EXPECT_EQ(bar_colour({2, 1}), 4);
  EXPECT_EQ(bar_colour({3, 6}), 5);
  EXPECT_EQ(bar_colour({4, 7}), 6);
  EXPECT_EQ(bar_colour({10, 7}), 6);
  EXPECT_EQ(bar_colour({9, 1}), 7);
  EXPECT_EQ(level_music({1, 2}), "Music_3.mo3");
  EXPECT_EQ(level_music({2, 2}), "Music_1.mo3");
}

// Ticks between alerts with the bar held (almost) still at `time`.
std::vector<int> alert_ticks(double time, int ticks) {
  std::vector<int> at;
  double t = time, hb = 0;
  for (int k = 1; k <= ticks; ++k) {
    const DrainStep s = drain_time(t, 1e-12, hb);
    t = s.time;
    hb = s.hb;
    if (s.alert) at.push_back(k);
  }
  return at;
}

TEST(AdventureRules, DrainAndAlertRhythm) {
  // Above 19 the bar only drains.
  DrainStep s = drain_time(50, 0.5, 0.7);
  EXPECT_EQ(s.time, 49.5);
  EXPECT_EQ(s.hb, 0.7);
  EXPECT_FALSE(s.alert);
  // Crossing 19 sounds at once and restarts the rhythm.
  s = drain_time(19.02, 0.03465, 0.9);
  EXPECT_TRUE(s.alert);
  EXPECT_NEAR(s.hb, 0.2 / s.time + 0.01, 1e-12);
  // About every 49 ticks at 19, every 10 below 2.
  EXPECT_EQ(alert_ticks(19, 100), (std::vector<int>{49, 98}));
  EXPECT_EQ(alert_ticks(1.5, 30), (std::vector<int>{10, 20, 30}));
  // Exactly empty ends the game; below empty (a hint's charge) reads as empty.
  EXPECT_TRUE(drain_time(0.03, 0.03, 0).over);
  s = drain_time(-20, 0.03, 0);
  EXPECT_TRUE(s.over);
  EXPECT_EQ(s.time, 0);
  EXPECT_FALSE(drain_time(0.04, 0.03, 0).over);
}

TEST(AdventureOpening, NewGameShowsTheFirstMapThenTheStartPanel) {
  Adventure a;
  AdventureMap* map = a.game->map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(a.music, std::vector<std::string>{"Music_map.mo3"});
  EXPECT_EQ(a.shown_markers(true), std::vector<std::string>{"1-1"});
  EXPECT_TRUE(a.shown_markers(false).empty());
  EXPECT_EQ(map->marker("1-1")->txt()->text(), "1-1");
  EXPECT_EQ(map->markers().size(), 65u);  // 64 sub-levels and the unreachable 11-1
  // The map stands at the stage's centre; its play button below the parchment.
  EXPECT_EQ(map->x, 400);
  EXPECT_EQ(map->y, 300);
  const rt::Rect play = map->play_btn()->world_transform().map_rect(*map->play_btn()->hit_area);
  EXPECT_TRUE(play.contains(fixture::kPlayButton));
  EXPECT_EQ(a.stage.var("lv").number(), 1);
  EXPECT_EQ(a.stage.var("slv").number(), 1);

  // With the lessons on, play attaches the first lesson; the board waits for its end.
  a.stage.register_symbol("tutor1", [] { return std::make_shared<rt::Clip>(); });
  fixture::click(a.stage, fixture::kPlayButton.x, fixture::kPlayButton.y);
  EXPECT_EQ(a.music.back(), "Music_1.mo3");
  EXPECT_EQ(a.sounds.front(), "go");
  ASSERT_NE(a.game->child_ptr("tutor1"), nullptr);
  EXPECT_EQ(a.game->child_ptr("tutor1")->x, 140);
  EXPECT_EQ(a.game->balls_count, 0);
  a.tick(3);
  EXPECT_EQ(a.game->balls_count, 0);
  ASSERT_TRUE(a.game->tutor_complete);
  a.stage.run_script([&] {
    auto done = a.game->tutor_complete;
    done();
  });
  EXPECT_EQ(a.game->balls_count, 36);
  EXPECT_FALSE(a.game->tutor_complete);  // one-shot
  EXPECT_EQ(a.game->time, 96);
  EXPECT_EQ(a.game->score, 0);
  EXPECT_EQ(a.game->next_lev, 300);
  EXPECT_NEAR(a.game->tick, 0.03465, 1e-12);
  EXPECT_EQ(a.game->lev_txt, "1-1");
  EXPECT_FALSE(a.game->map()->visible);

  // The start panel comes once the board is in, with the game paused behind it.
  ASSERT_GT(a.tick_until([&] { return a.game->panel_ok() != nullptr; }), 0);
  EXPECT_TRUE(a.game->gamepaused);
  EXPECT_EQ(a.game->current_frame(), kFrameSetUp);
  fixture::click(a.stage, fixture::kPanelOk.x, fixture::kPanelOk.y);
  EXPECT_FALSE(a.game->gamepaused);
  EXPECT_EQ(a.game->panel_ok(), nullptr);
  ASSERT_GE(a.tick_until([&] { return a.game->current_frame() == kFrameGun; }), 0);
  // The wait drains the bar by `tick` a tick.
  const double before = a.game->time;
  a.tick(10);
  EXPECT_NEAR(a.game->time, before - 10 * a.game->tick, 1e-9);
  // Paused, it stands still.
  a.stage.run_script([&] { a.game->pausegame(); });
  const double paused = a.game->time;
  a.tick(10);
  EXPECT_EQ(a.game->time, paused);
}

TEST(AdventureOpening, ResumedGameEntersTheMapOfItsSubLevel) {
  Adventure a("12", "150", "5000", "3", "2");
  EXPECT_EQ(a.game->current_frame(), kFrameNextLevel);
  EXPECT_EQ(a.game->level, 12);
  EXPECT_EQ(a.game->score, 5000);
  EXPECT_EQ(a.shown_markers(true), std::vector<std::string>{"3-3"});
  EXPECT_EQ(a.shown_markers(false).size(), 11u);
  EXPECT_EQ(a.game->lev_txt, "3-3");
  EXPECT_EQ(a.game->background_->current_frame(), 3);
  EXPECT_EQ(a.game->time_mc->col()->current_frame(), bar_colour({3, 3}));
  EXPECT_NEAR(a.game->tick, 0.033 * 1.4, 1e-12);
  EXPECT_EQ(a.game->next_lev, 650);
  EXPECT_TRUE(a.host.empty());  // 3-3 is no level's first sub-level
  EXPECT_FALSE(a.game->skiptutload);
  // The saved counts wait for the real board.
  EXPECT_EQ(a.stage.var("last_bombs").int_prefix(), 3);
  EXPECT_EQ(a.stage.var("last_cages").int_prefix(), 2);

  a.tick(kBoardEntryFrames + 2);
  EXPECT_TRUE(a.game->gamepaused);  // the first board came in behind the map
  fixture::click(a.stage, fixture::kPlayButton.x, fixture::kPlayButton.y);
  EXPECT_EQ(a.music.back(), level_music({3, 3}));
  EXPECT_FALSE(a.game->gamepaused);
  EXPECT_EQ(a.game->time, 150);  // the saved time, not 96
  EXPECT_EQ(a.bombs_on_board(), 2);  // at most two of the three carried
  EXPECT_EQ(a.cages_on_board(), 2);
  EXPECT_EQ(a.stage.var("last_bombs"), rt::Value("0"));
  EXPECT_EQ(a.stage.var("last_cages"), rt::Value("0"));
  ASSERT_GE(a.tick_until([&] { return a.game->current_frame() >= kFrameResolve; }), 0);
}

TEST(AdventureOpening, ResumedAtARainbowLevelShowsNoLesson) {
  Adventure resumed("5");
  EXPECT_EQ(resumed.game->child_ptr("tutor1"), nullptr);
  // A sub-level reached in play does show it.
  GameOnStage g(Mode::Adventure);
  g.game->tuning_table = table();
  g.game->level = 4;
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameNextLevel); });
  EXPECT_NE(g.game->child_ptr("tutor1"), nullptr);
  g.stage.set_var("skiptutorial", true);
  g.game->level = 4;
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameNextLevel); });
  g.tick();
  EXPECT_EQ(g.game->child_ptr("tutor1"), nullptr);
}

// The map of each sub-level: the walk's markers and, at each level's first sub-level, the host's
// saved progress reset.
TEST(AdventureMap, MarkersAndHostCommandsForEverySubLevel) {
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    GameOnStage g(Mode::Adventure);
    HostLog host;
    g.stage.set_host([&](const std::string& c, const std::string& a) { host.emplace_back(c, a); });
    g.stage.set_var("skiptutorial", true);
    g.game->level = level - 1;
    g.stage.run_script([&] { g.game->goto_and_stop(kFrameNextLevel); });
    const SubLevel s = sublevel_of(level);
    AdventureMap* map = g.game->map();
    ASSERT_NE(map, nullptr);
    int resting = 0;
    for (const MapMarker* m : map->markers()) {
      if (m->name() == label_of(s)) {
        EXPECT_TRUE(m->visible);
        EXPECT_GT(m->current_frame(), 1);
        EXPECT_EQ(m->txt()->text(), label_of(s));
      } else if (m->visible) {
        EXPECT_EQ(m->current_frame(), 1) << m->name();
        ++resting;
      }
    }
    EXPECT_EQ(resting, level - 1);
    EXPECT_FALSE(map->marker("11-1")->visible);
    EXPECT_EQ(g.stage.var("lv").number(), s.lv);
    EXPECT_EQ(g.stage.var("slv").number(), s.slv);
    EXPECT_EQ(g.game->lev_txt, label_of(s));
    EXPECT_EQ(g.game->next_lev, next_lev_for(s));
    EXPECT_NEAR(g.game->tick, 0.033, 1e-12);  // the fixture's table has no tick factors
    EXPECT_EQ(g.game->time_mc->col()->current_frame(), bar_colour(s));
    EXPECT_EQ(g.game->background_->current_frame(), bar_colour(s));
    const HostLog expected = s.slv == 1 ? HostLog{{"setLevel", std::to_string(level)}, {"setTime", "96"}, {"setGameScore", "0"}}
                                        : HostLog{};
    EXPECT_EQ(host, expected);
  }
}

// The map's walk and its landmarks: the blinking marker walks the road from the stop before its
// own and ends on its own stone, while the play button works from the first tick; the landmarks
// of the levels reached are painted, the one of a level just begun once the marker arrives.
TEST(AdventureMap, TheMarkerWalksToItsStopAndTheLandmarksLightUp) {
  const MapRoad& road = MapRoad::get();
  // The stops lie along the road in path order, a medallion's width apart at least.
  ASSERT_EQ(road.stops(), 65);
  for (int k = 1; k < road.stops(); ++k) {
    EXPECT_GT(road.stop_arc(k) - road.stop_arc(k - 1), 27) << k;
    const rt::Point a = road.stop(k - 1), b = road.stop(k);
    EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 27) << k;
  }
  struct Case {
    int level;             // the sub-level the map opens on
    int painted_at_once;   // landmarks painted from the first tick
    int painted_at_last;   // and once the marker has arrived
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 1}, Case{16, 3, 4}, Case{64, 10, 10}}) {
    SCOPED_TRACE(c.level);
    GameOnStage g(Mode::Adventure);
    g.stage.set_var("skiptutorial", true);
    g.game->level = c.level - 1;
    g.stage.run_script([&] { g.game->goto_and_stop(kFrameNextLevel); });
    AdventureMap* map = g.game->map();
    ASSERT_NE(map, nullptr);
    auto painted = [&] {
      int n = 0;
      for (const MapLandmark* l : map->landmarks()) n += l->painted() ? 1 : 0;
      return n;
    };
    MapMarker* walker = map->marker(label_of(sublevel_of(c.level)));
    const rt::Point from = c.level == 1 ? road.point_at(0) : road.stop(c.level - 2);
    const rt::Point to = road.stop(c.level - 1);
    auto at = [&](rt::Point p) {
      const rt::Point w = walker->local_to_global({0, 0});
      return std::abs(w.x - p.x) < 1e-6 && std::abs(w.y - p.y) < 1e-6;
    };
    EXPECT_TRUE(map->travelling());
    EXPECT_TRUE(at(from));
    EXPECT_EQ(painted(), c.painted_at_once);
    g.tick(kTravelDelay + kTravelTicks / 2);
    EXPECT_FALSE(at(from));
    EXPECT_FALSE(at(to));
    g.tick(kTravelTicks);
    EXPECT_FALSE(map->travelling());
    EXPECT_TRUE(at(to));
    EXPECT_EQ(painted(), c.painted_at_last);
    EXPECT_GT(walker->current_frame(), 1);
  }

  // The walk holds nothing up: play on the first tick starts the board at once.
  GameOnStage g(Mode::Adventure);
  g.stage.set_var("skiptutorial", true);
  g.game->level = 4;
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameNextLevel); });
  ASSERT_TRUE(g.game->map()->travelling());
  fixture::click(g.stage, fixture::kPlayButton.x, fixture::kPlayButton.y);
  EXPECT_FALSE(g.game->map()->visible);
  EXPECT_GE(g.tick_until([&] { return g.on_frame() == kFrameGun; }), 0);
}

// A board of plain bugs with three bombs on it.
constexpr const char* kThreeBombs =
    "1 2 3 4 5 6 "
    "3 4 21 6 1 2 "
    "5 6 1 22 3 4 "
    "1 2 3 4 5 6 "
    "3 4 5 6 1 23 "
    "5 6 1 2 3 4";

TEST(LevelCompletion, TheBoardFliesApartAndCarriesItsBombs) {
  GameOnStage g(Mode::Adventure, kThreeBombs);
  g.game->tuning_table = table();
  g.stage.set_var("skiptutorial", true);
  g.stage.set_var("last_bombs", 0);
  g.game->level = 1;
  // A full bar during the cascade ends the sub-level only when the wait would begin.
  g.game->add_score(1e6);
  EXPECT_TRUE(g.game->level_complete);
  EXPECT_EQ(g.on_frame(), kFrameGun);
  g.game->combos = 3;  // the cascade that filled the bar had passes with groups
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
  EXPECT_EQ(g.on_frame(), kFrameLevelDone);
  EXPECT_FALSE(g.game->level_complete);
  EXPECT_TRUE(g.game->gamestoped);
  EXPECT_EQ(g.count("level_complete"), 1);
  EXPECT_EQ(g.stage.var("last_bombs").number(), 3);
  Ball* corner = g.game->bug_at(0, 0);
  const double x0 = corner->x, y0 = corner->y;
  g.tick(kFlyApartTicks - 1);
  EXPECT_EQ(g.on_frame(), kFrameLevelDone);
  EXPECT_GT(std::abs(corner->x - x0) + std::abs(corner->y - y0), 9.0 * (kFlyApartTicks - 1));
  g.tick();
  EXPECT_EQ(g.on_frame(), kFrameNextLevel);
  EXPECT_EQ(g.game->bug_at(0, 0), nullptr);
  EXPECT_EQ(g.game->level, 2);
  EXPECT_EQ(g.count("level_up"), 1);
  EXPECT_EQ(g.game->map()->marker("1-2")->current_frame() > 1, true);

  // The next board: two of the three bombs, the bar back at 96.
  g.stage.run_script([&] { g.game->map()->play_btn()->on_release(); });
  int bombs = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) bombs += is_bomb_frame(g.game->frame_at(i, j)) ? 1 : 0;
  }
  EXPECT_EQ(bombs, 2);
  EXPECT_EQ(g.game->time, 96);
  EXPECT_EQ(g.stage.var("last_bombs"), rt::Value("0"));
  EXPECT_FALSE(g.game->map()->visible);
  EXPECT_GE(g.tick_until([&] { return g.on_frame() == kFrameGun; }), 0);
  // The new board's first pass found nothing: no combo of the last board is announced on it.
  EXPECT_EQ(g.count_prefix("combo_"), 0);
  EXPECT_FALSE(g.game->combo->showing());
}


TEST(GameEnd, EmptyBarSavesTheScoreAndReturnsToTheRecords) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Adventure a;
    a.stage.set_var("skiptutorial", true);
    ASSERT_TRUE(fixture::open_adventure(a.stage, *a.game));
    ASSERT_GE(a.tick_until([&] { return a.game->current_frame() == kFrameGun; }), 0);
    a.game->score = 1234;
    if (complete) {
      a.game->level = kLastLevel;
      a.game->add_score(1e6);
      a.stage.run_script([&] { a.game->goto_and_stop(kFrameCheck); });
      EXPECT_EQ(a.game->current_frame(), kFrameGameDone);
      EXPECT_EQ(a.game->map(), nullptr);
    } else {
      a.game->time = a.game->tick;  // the last drop
      a.tick();
      EXPECT_EQ(a.game->current_frame(), kFrameGameOver);
      EXPECT_EQ(a.game->time, 0);
      EXPECT_FALSE(a.game->gun->on_mouse_up);
    }
    EXPECT_EQ(a.host.back(), (std::pair<std::string, std::string>{"saveScore", rt::number_text(a.game->score)}));
    EXPECT_EQ(a.stage.var("showscore"), rt::Value(true));
    EXPECT_EQ(a.stage.var("sv_score").number(), a.game->score);
    EXPECT_EQ(a.stage.var("sv_type"), rt::Value("adventure"));
    EXPECT_EQ(a.stage.var("sv_player"), rt::Value("Оля"));
    EXPECT_FALSE(a.game->gun->visible);
    ASSERT_NE(a.game->panel_ok(), nullptr);
    // OK sends the root to `main`.
    auto* root = &a.stage.root();
    root->set_total_frames(2);
    root->add_label("main", 2);
    a.stage.set_var("showscore", false);
    fixture::click(a.stage, fixture::kPanelOk.x, fixture::kPanelOk.y);
    EXPECT_EQ(root->current_frame(), 2);
    EXPECT_EQ(a.stage.var("showscore"), rt::Value(true));
  }
}

TEST(Pause, MenuDuringACascadeHoldsTheGunUntilResumed) {
  GameOnStage g(Mode::Adventure, kThreeBombs);
  g.game->tick = 0.5;
  g.stage.run_script([&] {
    g.game->install_aim();
    g.game->pausegame();
    g.game->goto_and_stop(kFrameCheck);  // the cascade ends while the menu is open
  });
  EXPECT_FALSE(g.game->gun->on_mouse_up);
  EXPECT_FALSE(g.game->gun->on_enter_frame);
  const double t = g.game->time;
  g.tick(5);
  EXPECT_EQ(g.game->time, t);
  g.stage.run_script([&] { g.game->resumegame(); });
  EXPECT_TRUE(g.game->gun->on_mouse_up);
  EXPECT_TRUE(g.game->gun->on_enter_frame);
  g.tick(2);
  EXPECT_EQ(g.game->time, t - 1);
}

}  // namespace
