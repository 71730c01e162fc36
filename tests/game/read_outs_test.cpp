// What the board screen tells the player as it happens: the "+N" of each scoring pass, the
// banner of every sub-level's start and the tally at its end, the red bar of the last seconds,
// the flash of a refused line and the call of a rescue; and a layout in which the gun never
// passes over the score, the level or the time bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art/art_files.h"
#include "game/adventure_map.h"
#include "game/adventure_rules.h"
#include "game/bug_kind.h"
#include "game/callouts.h"
#include "game/hud.h"
#include "game/next_bug.h"
#include "game_fixture.h"
#include "render/renderer.h"
#include "render/text_fit.h"
#include "runtime/translate.h"
#include "ui/button.h"

using namespace orvik;
using namespace orvik::game;
using orvik::game::fixture::GameOnStage;
using orvik::game::fixture::kQuiet;

namespace {

// Every text the player can see: the field and all its parents shown and not transparent.
std::vector<std::string> seen_texts(const rt::Clip& root) {
  std::vector<std::string> out;
  std::function<void(const rt::Clip&)> walk = [&](const rt::Clip& c) {
    if (!c.visible || c.alpha <= 0) return;
    if (const auto* f = dynamic_cast<const rt::TextField*>(&c); f && !f->text().empty()) out.push_back(f->text());
    for (const rt::Clip* k : c.children()) walk(*k);
  };
  walk(root);
  return out;
}

bool seen(const GameOnStage& g, const std::string& text) {
  const auto texts = seen_texts(g.stage.root());
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// kQuiet with its bottom row replaced.
std::string quiet_with_bottom(const std::string& row) { return std::string(kQuiet).substr(0, 60) + row; }

}  // namespace

// A pass shows its points as "+N" at once; a bomb's blast, which scores later in the same pass,
// raises the same "+N" to the pass's whole total before the falls begin.
TEST(PointsPopup, EachScoringPassShowsItsPoints) {
  struct Case {
    const char* name;
    std::string bottom;
    int at_once;  // the points shown on the pass's own tick
  } cases[] = {
      {"a group of three", "7 7 7 2 3 4", 6},
      {"a group of four makes a bomb", "7 7 7 7 3 4", 10},
      {"a bomb in the group blasts its neighbours", "7 7 27 2 3 4", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameOnStage g(Mode::Adventure, quiet_with_bottom(c.bottom));
    g.start_pass();
    EXPECT_TRUE(seen(g, "+" + std::to_string(c.at_once)));
    ASSERT_GE(g.tick_until([&] { return g.on_frame() == kFrameFalls; }), 0);
    EXPECT_TRUE(seen(g, "+" + rt::number_text(g.game->score))) << g.game->score;
    // One "+N" for the pass; it rises and fades, and is gone within a second and a half.
    const rt::Clip* layer = g.game->child_ptr("points");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->children().size(), 1u);
    const rt::ClipRef popup = layer->children()[0]->ref();
    const double y0 = popup->y;
    g.tick(4);
    ASSERT_TRUE(popup);
    EXPECT_LT(popup->y, y0);
    g.tick(kPointsTicks);
    EXPECT_FALSE(popup);
  }
  // A pass that finds nothing shows nothing.
  GameOnStage quiet(Mode::Adventure, kQuiet);
  quiet.start_pass();
  quiet.tick();
  EXPECT_EQ(quiet.game->child_ptr("points"), nullptr);
}

// Every sub-level after the first opens with its banner, and every finished one shows its tally
// while the board flies apart; the tally is gone when the map comes, and neither holds up play.
TEST(LevelCallouts, BannerAtEachStartAndTallyAtEachEnd) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.stage.set_var("skiptutorial", true);
  g.stage.set_var("last_bombs", 0);
  g.stage.set_var("last_cages", 0);
  g.game->level = 1;
  g.game->lev_txt = "1-1";
  for (int level = 2; level <= kLastLevel; ++level) {
    const std::string label = label_of(sublevel_of(level));
    SCOPED_TRACE(label);
    const double start = g.game->score;
    g.game->add_score(1e6);
    g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
    ASSERT_EQ(g.on_frame(), kFrameLevelDone);
    const std::string done = label_of(sublevel_of(level - 1));
    EXPECT_TRUE(seen(g, "Уровень " + done + " пройден!"));
    EXPECT_TRUE(seen(g, "+" + rt::number_text(g.game->score - start) + " очков"));
    g.tick(kFlyApartTicks);
    ASSERT_EQ(g.on_frame(), kFrameNextLevel);
    EXPECT_FALSE(seen(g, "Уровень " + done + " пройден!"));
    g.stage.run_script([&] { g.game->map()->play_btn()->on_release(); });
    g.tick();
    EXPECT_TRUE(seen(g, "Уровень " + label));
    EXPECT_GE(g.tick_until([&] { return g.on_frame() == kFrameGun; }), 0);
    g.tick(40);
    EXPECT_FALSE(seen(g, "Уровень " + label));
  }
}

TEST(LevelCallouts, EndlessLevelsToo) {
  GameOnStage g(Mode::Endless, kQuiet);
  g.stage.set_var("skiptutorial", true);
  g.game->level = 3;
  g.game->lev_txt = "3";
  g.game->add_score(1e6);
  g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
  EXPECT_TRUE(seen(g, "Уровень 3 пройден!"));
  g.tick(kFlyApartTicks + 1);
  EXPECT_TRUE(seen(g, "Уровень 4"));
}

TEST(Points, RussianPlurals) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.game->lev_txt = "2-3";
  for (auto [points, word] : std::vector<std::pair<int, std::string>>{
           {1, "очко"}, {3, "очка"}, {5, "очков"}, {11, "очков"}, {12, "очков"}, {21, "очко"}, {104, "очка"}}) {
    g.game->level_start_score = 0;
    g.game->score = points;
    g.stage.run_script([&] { g.game->show_level_tally(); });
    EXPECT_TRUE(seen(g, "+" + std::to_string(points) + " " + word)) << points;
  }
}

// Below the time that starts the alert the adventure's bar is red and pulses; the endless game's
// bar, which only fills, never is.
TEST(TimeBar, RedAndPulsingBelowTheAlertTime) {
  struct Case {
    Mode mode;
    double time;
    bool red;
  } cases[] = {{Mode::Adventure, 96, false}, {Mode::Adventure, kAlertTime + 0.01, false},
               {Mode::Adventure, kAlertTime, true}, {Mode::Adventure, 3, true},
               {Mode::Endless, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    GameOnStage g(c.mode, kQuiet);
    g.game->time = c.time;
    g.game->time_mc->set_marker(c.time);
    EXPECT_EQ(g.game->time_mc->alarming(), c.red);
    if (!c.red) continue;
    const rt::Clip* glow = g.game->time_mc->child_ptr("alarm_glow");
    ASSERT_NE(glow, nullptr);
    std::vector<double> beat;
    for (int k = 0; k < 12; ++k) {
      g.tick();
      beat.push_back(glow->alpha);
    }
    EXPECT_GT(*std::max_element(beat.begin(), beat.end()) - *std::min_element(beat.begin(), beat.end()), 40);
    // Points that lift it over the line put the colour back.
    g.game->time += 20;
    g.game->time_mc->set_marker(g.game->time);
    EXPECT_FALSE(g.game->time_mc->alarming());
  }
}

// A refused shot flashes its line red for a moment, beside the head shake and the sound.
TEST(Refusal, TheRefusedLineFlashesRed) {
  GameOnStage g(Mode::Adventure, kQuiet);
  g.arm(8, 2);
  g.aim({Side::Left, 2});
  g.click();
  ASSERT_EQ(g.count("bad_move"), 1);
  const rt::Clip* flash = g.game->child_ptr("refused_line");
  ASSERT_NE(flash, nullptr);
  // It covers the refused row, in the board's place.
  const rt::Rect r = flash->graphics().bounds();
  EXPECT_TRUE(flash->x + r.x0 < kBoardX - 29 && flash->x + r.x1 > kBoardX + 331);
  EXPECT_NEAR(flash->y + (r.y0 + r.y1) / 2, kBoardY + 120, 2);
  g.tick(kRefuseFlashTicks);
  EXPECT_EQ(g.game->child_ptr("refused_line"), nullptr);
}

// When the line check finds no move for the loaded bug and changes it, the board says so.
TEST(Rescue, IsAnnouncedOnTheBoard) {
  constexpr const char* kAllLocked =
      "1c 2 3 4 5 6 3 4c 5 6 1 2 5 6 1c 2 3 4 1 2 3 4c 5 6 3 4 5 6 1c 2 5 6 1 2 3 4c";
  for (const auto& [loaded, called] : std::vector<std::pair<int, bool>>{{3, true}, {14, false}}) {
    GameOnStage g(Mode::Adventure, kAllLocked);
    g.game->level = 2;
    g.arm(loaded);
    g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
    g.tick(9);
    EXPECT_EQ(seen(g, "Ходов нет!"), called);
    EXPECT_EQ(seen(g, "Вам помогает сильный жук"), called);
  }
}

// The gun's path round the board never crosses the read-outs beside it: at every one of its 281
// places, its loaded bug and the back of its cradle keep off the score's and the level's plates
// and the time bar's frame.
TEST(Layout, TheGunNeverCoversTheScoreTheLevelOrTheTimeBar) {
  render::ArtCache art(art::art_files());
  render::Renderer renderer(art);
  for (Mode mode : {Mode::Adventure, Mode::Endless}) {
    GameOnStage g(mode, kQuiet);
    renderer.provide_art_bounds(g.stage);
    auto stage_box = [](const rt::Clip& c) {
      const rt::Rect b = c.local_bounds();
      const rt::Point a = c.local_to_global({b.x0, b.y0}), z = c.local_to_global({b.x1, b.y1});
      return rt::Rect{std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
    };
    std::vector<std::pair<std::string, rt::Rect>> read_outs;
    for (const char* name : {"score_plate", "level_plate", "time_mc.frame"}) {
      const std::string path = name;
      const rt::Clip* c = path == "time_mc.frame" ? g.game->time_mc->child_ptr("frame") : g.game->child_ptr(name);
      ASSERT_NE(c, nullptr) << name;
      read_outs.emplace_back(name, stage_box(*c));
      EXPECT_GT(read_outs.back().second.width(), 60) << name;  // the art is there
    }
    // The bar is short, but its marker's x is still the time.
    g.game->time_mc->set_marker(kTimeFull);
    EXPECT_EQ(g.game->time_mc->line()->x, kTimeFull);
    EXPECT_NEAR(g.game->time_mc->line()->local_to_global({0, 0}).x, 144 + kTimeBarPixels, 1e-9);
    for (int f = 1; f <= kGunFrames; ++f) {
      g.game->gun->go(f);
      const Ball* bug = g.game->gun->ball();
      const rt::Point centre = bug->local_to_global({0, 0});
      const rt::Point back = bug->local_to_global({0, 48});
      for (const auto& [name, box] : read_outs) {
        auto distance = [&box](rt::Point p) {
          return std::hypot(std::max({box.x0 - p.x, 0.0, p.x - box.x1}), std::max({box.y0 - p.y, 0.0, p.y - box.y1}));
        };
        EXPECT_GT(distance(centre), 30) << name << " under the bug at gun frame " << f;
        EXPECT_GT(distance(back), 0) << name << " under the cradle at gun frame " << f;
      }
    }
  }
}

// Every read-out fits its ribbon or plate whole, in the texts as written and in each catalogue
// the build makes: banners and tallies of the longest labels and scores, both rescue calls, the
// bonus bugs' name tags and a long combo.
TEST(ReadOuts, FitTheirBoxesInEveryLanguage) {
  std::vector<std::string> catalogues{""};
  for (const auto& entry : std::filesystem::directory_iterator(ORVIK_RUN_DIR "/locale")) {
    catalogues.push_back((entry.path() / "LC_MESSAGES" / "orvik.mo").string());
  }
  ASSERT_GT(catalogues.size(), 1u);
  struct Restore {
    ~Restore() { rt::set_catalogue(nullptr); }
  } restore;
  for (const std::string& file : catalogues) {
    SCOPED_TRACE(file.empty() ? "as written" : file);
    if (file.empty()) {
      rt::set_catalogue(nullptr);
    } else {
      std::string error;
      auto c = rt::Catalogue::read(file, &error);
      ASSERT_TRUE(c) << error;
      rt::set_catalogue(std::make_shared<const rt::Catalogue>(std::move(*c)));
    }
    std::vector<std::string> called;
    auto check = [&](GameOnStage& g) {
      std::function<void(const rt::Clip&)> walk = [&](const rt::Clip& c) {
        if (!c.visible || c.alpha <= 0) return;
        if (const auto* f = dynamic_cast<const rt::TextField*>(&c); f && !f->text().empty()) {
          called.push_back(f->text());
          EXPECT_TRUE(render::text_fits(*f)) << c.path() << ": \"" << f->text() << "\"";
        }
        for (const rt::Clip* k : c.children()) walk(*k);
      };
      walk(g.stage.root());
    };
    for (const char* label : {"1-1", "10-7", "64"}) {
      for (double points : {1.0, 24.0, 987654.0}) {
        GameOnStage g(Mode::Adventure, kQuiet);
        g.game->lev_txt = label;
        g.game->level_start_score = 0;
        g.game->score = points;
        g.stage.run_script([&] { g.game->show_level_banner(); });
        g.tick(10);
        check(g);
        g.stage.run_script([&] { g.game->show_level_tally(); });
        g.tick(10);
        check(g);
      }
    }
    // The rescue at a level that tosses a coin between a strong and a rainbow bug.
    constexpr const char* kAllLocked =
        "1c 2 3 4 5 6 3 4c 5 6 1 2 5 6 1c 2 3 4 1 2 3 4c 5 6 3 4 5 6 1c 2 5 6 1 2 3 4c";
    for (uint64_t seed = 0; seed < 8; ++seed) {
      GameOnStage g(Mode::Adventure, kAllLocked);
      g.stage.random().seed(seed);
      g.game->level = 30;
      g.arm(3);
      g.stage.run_script([&] { g.game->goto_and_stop(kFrameCheck); });
      g.tick(9);
      check(g);
    }
    for (const BugKind kind : {BugKind::Strong, BugKind::Rainbow, BugKind::Universal, BugKind::Destroyer}) {
      for (const Mode mode : {Mode::Adventure, Mode::Endless}) {
        GameOnStage g(mode, kQuiet);
        g.game->bonusbugtext_ = bonus_text(kind, mode == Mode::Adventure);
        g.game->bonusbugtext->announce();
        g.tick(4);
        check(g);
      }
    }
    GameOnStage g(Mode::Adventure, kQuiet);
    g.game->combotext = rt::tr("{n} X КОМБО", {{"n", "12"}});
    g.game->comboscore = "98765";
    g.game->combo->announce();
    g.tick(4);
    check(g);
    // Both rescue calls came up among the seeds.
    EXPECT_EQ(std::count(called.begin(), called.end(), rt::tr("Вам помогает радужный жук")) > 0, true);
    EXPECT_EQ(std::count(called.begin(), called.end(), rt::tr("Вам помогает сильный жук")) > 0, true);
  }
}
