// The playable lessons: how each opens, the three shots that end it, the strong bug's press and
// hold, the destroyer's colour clear, the bombs of the player's board, a release anywhere (the
// show-tutorials box included), a pause during a shot's resolution, and the demonstrations.
#include <gtest/gtest.h>

#include <set>

#include "game/ball_anim.h"
#include "game/board_text.h"
#include "game/bug_kind.h"
#include "lesson_fixture.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

namespace {

constexpr const char* kStartText = "2 3 4 5\n2 4 1 7\n8 7 2 1\n2 3 1 5\n";

PlayableLesson* playable(Lesson* l) { return dynamic_cast<PlayableLesson*>(l); }

// Opens a lesson ready for its first shot (a titled one through its resume button).
PlayableLesson* open(LessonStage& s, const std::string& linkage) {
  PlayableLesson* l = playable(s.show(linkage));
  if (!l) return nullptr;
  s.tick();
  if (l->gamepaused) s.press_button(l->pause_panel->button());
  return l;
}

void set_board(LessonStage& s, PlayableLesson& l, const std::string& text) {
  s.stage.run_script([&] { game::set_board(*l.balls_cont, text); });
}

// Every cell holds a bug standing still.
bool whole_and_still(const PlayableLesson& l) {
  const game::BugBoard& b = *l.balls_cont;
  for (int i = 0; i < b.board_size(); ++i) {
    for (int j = 0; j < b.board_size(); ++j) {
      const game::Ball* bug = b.bug_at(i, j);
      if (!bug || bug->anim().state() != game::BallState::Idle) return false;
    }
  }
  return true;
}

}  // namespace

TEST(PlayableLesson, OpensOnItsStartBoardsWithItsBugWaitingForTheFirstShot) {
  struct Case {
    const char* linkage;
    int sample;
    const char* title;  // empty: opens running
  };
  for (const Case& c : {Case{"power_tutor", 11, ""}, Case{"rainbow_tutor", 10, "радужный жук"},
                        Case{"destroyer_tutor", 20, "разрушающий жук"}}) {
    SCOPED_TRACE(c.linkage);
    LessonStage s;
    PlayableLesson* l = playable(s.show(c.linkage));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(game::board_text(*l->balls_cont), kStartText);
    EXPECT_EQ(board_frames(*l->bc2), board_colours(kStartText));
    EXPECT_EQ(l->balls_cont->x, 360);
    EXPECT_EQ(l->balls_cont->cell(3, 2)->name(), "ball11");
    EXPECT_EQ(l->balls_cont->cell(3, 2)->depth(), 11);
    ASSERT_NE(l->ball, nullptr);
    EXPECT_EQ(l->ball->current_frame(), c.sample);
    const int loaded = l->gun->ball()->current_frame();
    EXPECT_EQ(l->gun2->ball()->current_frame(), loaded);
    if (c.sample == 11) {
      EXPECT_TRUE(game::is_strong(loaded) && loaded != game::kStrongUniversal) << loaded;
    } else {
      EXPECT_EQ(loaded, c.sample);
    }
    // The start board holds no group: the first check goes straight on to the wait.
    EXPECT_EQ(l->current_frame(), game::kFrameGun);
    EXPECT_EQ(l->current_label(), "gun");
    EXPECT_EQ(l->shots_t, 1);
    EXPECT_EQ(s.count("pop"), 0);

    s.tick();
    EXPECT_EQ(l->gamepaused, *c.title != 0);
    EXPECT_EQ(l->pause_panel->visible, *c.title != 0);
    if (*c.title) {
      EXPECT_EQ(l->pause_panel->label().text(), c.title);
      EXPECT_FALSE(l->gun->on_mouse_up);
      EXPECT_TRUE(l->gomu && l->gomd) << "the resume arms the gun";
      s.press_button(l->pause_panel->button());
    }
    EXPECT_TRUE(waiting_for_shot(*l));
    EXPECT_TRUE(l->gun->on_mouse_down);
  }
}

TEST(PlayableLesson, AnyLineTakesAShotAndTheThirdShotPlayedOutEndsTheLesson) {
  for (const char* linkage : {"power_tutor", "rainbow_tutor", "destroyer_tutor"}) {
    SCOPED_TRACE(linkage);
    LessonStage s;
    PlayableLesson* l = open(s, linkage);
    ASSERT_NE(l, nullptr);
    const std::vector<EntryPoint> shots = {{Side::Top, 0}, {Side::Right, 3}, {Side::Bottom, 2}};
    for (size_t k = 0; k < shots.size(); ++k) {
      ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(*l); }));
      EXPECT_EQ(l->shots_t, static_cast<int>(k) + 1);
      const int bugs_before = l->balls_cont->balls_count;
      s.aim(*l, shots[k]);
      s.click();
      EXPECT_FALSE(l->gun->on_mouse_up) << "shot " << k;
      EXPECT_EQ(l->balls_cont->balls_count, bugs_before + (l->bug() == BonusBug::Rainbow ? 0 : 1));
    }
    // The last shot plays out to its end, every blow, fall and refill, before the panel comes.
    std::set<int> states;
    ASSERT_TRUE(s.tick_until([&] {
      states.insert(l->current_frame());
      return l->current_frame() == l->closing_frame();
    }));
    if (l->bug() != BonusBug::Rainbow) {
      EXPECT_TRUE(states.count(game::kFrameFalls) && states.count(game::kFrameRefill));
    }
    EXPECT_TRUE(whole_and_still(*l));
    EXPECT_EQ(l->shots_t, 4);
    EXPECT_TRUE(l->closing_panel->visible);
    EXPECT_EQ(l->closing_panel->label().text(), l->info().end_text);
    EXPECT_EQ(s.host->completed, 0);
    s.press_button(l->closing_panel->button());
    s.tick();
    EXPECT_EQ(s.host->completed, 1);
    EXPECT_TRUE(s.lessons().empty());
  }
}

TEST(PlayableLesson, AShotThatBlowsNothingCountsAsOne) {
  LessonStage s;
  PlayableLesson* l = open(s, "power_tutor");
  ASSERT_NE(l, nullptr);
  // No two neighbours alike: a colour-8 bug driven two cells up column 0 and whatever drops in at
  // its top can make no group.
  set_board(s, *l, "1 2 3 4  3 4 1 2  1 2 3 4  3 4 1 2");
  l->gun->ball()->goto_and_stop(18);
  s.aim(*l, {Side::Bottom, 0});
  s.click();
  ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(*l); }));
  EXPECT_EQ(s.count("pop"), 0);
  EXPECT_EQ(l->shots_t, 2);
  EXPECT_EQ(game::board_text(*l->balls_cont).substr(8),
            "1 4 1 2\n3 2 3 4\n8 4 1 2\n") << "the column packed down under one new bug";
}

TEST(PlayableLesson, TheStrongBugPushesByHowLongTheButtonIsHeld) {
  struct Case {
    int hold;      // ticks between the press and the release
    bool release;  // false: the button stays down
    int power;
  };
  for (const Case& c : {Case{0, true, 2}, Case{9, true, 2}, Case{10, true, 3}, Case{21, false, 3}}) {
    SCOPED_TRACE(c.hold);
    LessonStage s;
    PlayableLesson* l = open(s, "power_tutor");
    ASSERT_NE(l, nullptr);
    l->gun->ball()->goto_and_stop(13);
    s.aim(*l, {Side::Left, 0});
    const size_t sounds_before = s.host->sounds.size();
    s.press();
    if (c.hold > 0) {
      s.tick();  // the press
      EXPECT_EQ(std::vector<std::string>(s.host->sounds.begin() + sounds_before, s.host->sounds.end()),
                std::vector<std::string>{"power_pump"});
      s.tick(c.hold - 2);
      EXPECT_TRUE(l->gun->on_mouse_up) << "not fired yet";
      s.tick();
    }
    if (c.release) {
      s.release();
      s.tick();
    }
    EXPECT_FALSE(l->gun->on_mouse_up) << "fired";
    EXPECT_EQ(l->balls_cont->power, c.power);
    EXPECT_EQ(s.count("power_start"), 1);
    EXPECT_EQ(std::count(s.host->stopped.begin(), s.host->stopped.end(), "power_pump"), 1);
    const int next = l->gun->ball()->current_frame();
    EXPECT_TRUE(next >= 11 && next <= 18) << "a new strong bug, of any colour";
    // Row 0 was 2 3 4 5: the colour-3 bug lands `power` cells in, the row's first bug beyond it,
    // and nothing lies above the gap to fall into it.
    ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == game::kFrameFalls; }, 10));
    std::string row;
    for (int i = 0; i < 4; ++i) row += std::to_string(l->balls_cont->frame_at(i, 0)) + " ";
    EXPECT_EQ(row, c.power == 2 ? "0 3 2 3 " : "0 0 3 2 ");
  }
}

TEST(PlayableLesson, AHeldButtonKeepsTheLineAndTheGaugeStartsOnceTheGunStandsThere) {
  LessonStage s;
  PlayableLesson* l = open(s, "power_tutor");
  ASSERT_NE(l, nullptr);
  l->gun->ball()->goto_and_stop(17);
  s.aim(*l, {Side::Left, 0});
  // Pressed while the gun still turns towards column 1 at the top: nothing starts yet.
  s.move_to(LessonStage::player_point(*l, {Side::Top, 1}));
  s.tick();
  ASSERT_FALSE(l->gun->ready_to_shoot);
  const int pumps = s.count("power_pump");
  s.press();
  s.tick();
  game::Gauge* gauge = l->gun->ball()->gauge();
  ASSERT_NE(gauge, nullptr);
  EXPECT_FALSE(gauge->playing());
  // The hand wanders off to the right side; the gun keeps its way to the top.
  s.move_to(LessonStage::player_point(*l, {Side::Right, 2}));
  ASSERT_TRUE(s.tick_until([&] { return gauge->playing(); }, 20));
  EXPECT_EQ(l->gun->at, (EntryPoint{Side::Top, 1}));
  EXPECT_EQ(s.count("power_pump"), pumps + 1);
  s.tick(10);
  EXPECT_EQ(s.count("power_pump"), pumps + 1) << "one pump for one press";
  EXPECT_EQ(l->gun->at, (EntryPoint{Side::Top, 1}));
  s.release();
  s.tick();
  ASSERT_FALSE(l->gun->on_mouse_up);
  EXPECT_EQ(l->balls_cont->power, 3);
  // Column 1 was 3 4 4 3 from the top: the colour-7 bug lands in row 2, the column's first bug
  // below it.
  ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == game::kFrameFalls; }, 10));
  EXPECT_EQ(l->balls_cont->frame_at(1, 0), 0);
  EXPECT_EQ(l->balls_cont->frame_at(1, 1), 0);
  EXPECT_EQ(l->balls_cont->frame_at(1, 2), 7);
  EXPECT_EQ(l->balls_cont->frame_at(1, 3), 3);
}

TEST(PlayableLesson, TheDestroyerClearsTheColourItHits) {
  struct Case {
    EntryPoint at;
    int hit;          // the colour of the bug it hits
    int landed;       // its frame once it has landed
    int cleared;      // cells the pass empties
  };
  // The start board: 2 3 4 5 / 2 4 1 7 / 8 7 2 1 / 2 3 1 5.
  const Case cases[] = {
      {{Side::Left, 1}, 2, 32, 5},  // four colour-2 bugs and the destroyer
      {{Side::Left, 2}, 8, 38, 2},  // no other colour-8 bug: only the destroyer and the bug it hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    LessonStage s;
    PlayableLesson* l = open(s, "destroyer_tutor");
    ASSERT_NE(l, nullptr);
    s.aim(*l, c.at);
    s.click();
    ASSERT_FALSE(l->gun->on_mouse_up);
    EXPECT_EQ(l->balls_cont->bonus20, c.hit);
    EXPECT_EQ(l->gun->ball()->current_frame(), game::kDestroyer) << "the gun keeps its destroyer";
    const int before = s.count("destroyer_blow");
    ASSERT_TRUE(s.tick_until([&] { return l->current_frame() != game::kFrameGun; }, 10));
    // Straight into the pass: the landed destroyer shows the colour, then everything of it goes.
    EXPECT_EQ(l->current_frame(), game::kFrameResolve);
    EXPECT_EQ(s.count("destroyer_blow") - before, c.cleared);
    int empty = 0;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (const game::Ball* b = l->balls_cont->bug_at(i, j)) {
          if (b->anim().state() == game::BallState::Chainblow) {
            EXPECT_EQ(game::colour_digit(b->current_frame()), c.hit);
            if (game::is_landed_destroyer(b->current_frame())) {
              EXPECT_EQ(b->current_frame(), c.landed);
            }
            ++empty;
          }
        }
      }
    }
    EXPECT_EQ(empty, c.cleared);
    ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(*l); }));
    EXPECT_TRUE(whole_and_still(*l));
  }
}

TEST(PlayableLesson, BombsOfThePlayersBoardSoundAsTheLessonSays) {
  // Row 0 makes a group of three with a bomb in it, which sets off the bomb beside it; row 2 is a
  // line of four, whose last bug becomes a bomb at once.
  constexpr const char* kBoard = "1 1 21 22  5 6 7 8  3 3 3 3  6 5 8 7";
  struct Case {
    const char* linkage;
    const char* chain;  // the sound of the bomb set off by the other
  };
  for (const Case& c : {Case{"power_tutor", "bomb_1"}, Case{"rainbow_tutor", "bomb_2"},
                        Case{"destroyer_tutor", "bomb_1"}}) {
    SCOPED_TRACE(c.linkage);
    LessonStage s;
    PlayableLesson* l = open(s, c.linkage);
    ASSERT_NE(l, nullptr);
    set_board(s, *l, kBoard);
    s.stage.run_script([&] { l->goto_and_stop(game::kFrameResolve); });
    EXPECT_EQ(l->balls_cont->frame_at(3, 2), 23) << "a bomb made by a line of four takes its frame at once";
    ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(*l); }));
    const int firsts = std::string(c.chain) == "bomb_1" ? 2 : 1;
    EXPECT_EQ(s.count("bomb_1"), firsts);
    EXPECT_EQ(s.count(c.chain), std::string(c.chain) == "bomb_1" ? 2 : 1);
    EXPECT_EQ(s.count_prefix("bomb_"), 2);
    EXPECT_TRUE(whole_and_still(*l));
  }
}

TEST(PlayableLesson, AClickOnTheShowTutorialsBoxAlsoShoots) {
  LessonStage s;
  PlayableLesson* l = open(s, "power_tutor");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->box, nullptr);
  const rt::Clip& box_button = *l->box->child_ptr("btn");
  const rt::Rect& r = *box_button.hit_area;
  s.move_to(box_button.local_to_global({(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}));
  s.tick();
  ASSERT_TRUE(s.tick_until([&] { return l->gun->ready_to_shoot; }, 30));
  const EntryPoint aimed = l->gun->at;
  s.click();
  EXPECT_EQ(s.stage.var("skiptutorial"), rt::Value(true)) << "the box took the click";
  EXPECT_FALSE(l->gun->on_mouse_up) << "and so did the gun";
  EXPECT_EQ(aimed, (EntryPoint{Side::Left, 3}));
  ASSERT_TRUE(s.tick_until([&] { return waiting_for_shot(*l); }));
  EXPECT_EQ(l->shots_t, 2);
}

TEST(PlayableLesson, APauseDuringAShotLetsItPlayOutAndTheResumeArmsTheGun) {
  LessonStage s;
  PlayableLesson* l = open(s, "destroyer_tutor");
  ASSERT_NE(l, nullptr);
  s.aim(*l, {Side::Left, 1});
  s.click();
  ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == game::kFrameFalls; }));
  s.stage.set_variable("escape_downed", "true");
  s.tick();
  ASSERT_TRUE(l->gamepaused);
  EXPECT_TRUE(l->pause_panel->visible);
  // The falls, the refill and any further pass go on to the wait.
  ASSERT_TRUE(s.tick_until([&] { return l->current_frame() == game::kFrameGun; }));
  EXPECT_TRUE(whole_and_still(*l));
  EXPECT_EQ(l->shots_t, 2);
  EXPECT_FALSE(l->gun->on_mouse_up);
  EXPECT_FALSE(l->gun->on_mouse_down);
  EXPECT_TRUE(l->gomu && l->gomd);
  const int bugs = l->balls_cont->balls_count;
  s.click();
  s.tick(20);
  EXPECT_EQ(l->balls_cont->balls_count, bugs) << "paused, nothing shoots";

  s.press_button(l->pause_panel->button());
  EXPECT_FALSE(l->gamepaused);
  EXPECT_TRUE(waiting_for_shot(*l));
  s.aim(*l, {Side::Right, 0});
  s.click();
  EXPECT_EQ(l->balls_cont->balls_count, bugs + 1);
}

TEST(PlayableLesson, AReleaseMissedDuringAPauseDoesNotHoldTheGauge) {
  LessonStage s;
  PlayableLesson* l = open(s, "power_tutor");
  ASSERT_NE(l, nullptr);
  s.aim(*l, {Side::Left, 0});
  s.press();
  s.tick(3);
  s.stage.set_variable("escape_downed", "true");
  s.tick();
  ASSERT_TRUE(l->gamepaused);
  s.release();  // while paused: the gun does not hear it
  s.tick(30);
  s.press_button(l->pause_panel->button());
  s.tick(30);
  EXPECT_TRUE(waiting_for_shot(*l)) << "no shot fires by itself";
  EXPECT_FALSE(l->mouseDowned);
}

TEST(PlayableLesson, EachDemonstrationShowsItsShotAndStartsAgain) {
  // Row 1 of the demonstration board is 2 4 1 7; the pointer starts the shot on its tick 60.
  for (const char* linkage : {"power_tutor", "rainbow_tutor", "destroyer_tutor"}) {
    SCOPED_TRACE(linkage);
    LessonStage s;
    PlayableLesson* l = open(s, linkage);
    ASSERT_NE(l, nullptr);
    LessonBoard& demo = *l->bc2;
    game::Gauge* gauge = l->gun2->ball()->gauge();
    EXPECT_EQ(gauge != nullptr, l->bug() == BonusBug::Strong);
    ASSERT_TRUE(s.tick_until([&] { return l->pointer->current_frame() == 46; }, 100));
    if (gauge) {
      EXPECT_TRUE(gauge->visible && gauge->playing()) << "the demonstration gun charges from tick 45";
      EXPECT_EQ(s.count("power_pump"), 1);
    }
    ASSERT_TRUE(s.tick_until([&] { return demo.playing(); }, 20));
    EXPECT_EQ(l->pointer->current_frame(), 60);
    s.tick(game::kRainbowShoot2Ticks);
    std::vector<int> row;
    for (int x = 0; x < 4; ++x) row.push_back(demo.frame_at({x, 1}));
    switch (l->bug()) {
      case BonusBug::Strong:
        EXPECT_EQ(s.count("power_start"), 1);
        EXPECT_EQ(row, (std::vector<int>{0, 0, l->gun2->ball()->current_frame() - 10, 2}));
        break;
      case BonusBug::Rainbow:
        EXPECT_NE(row, (std::vector<int>{2, 4, 1, 7})) << "recoloured";
        for (int f : row) EXPECT_TRUE(game::is_plain(f)) << f;
        for (int x = 0; x < 4; ++x) EXPECT_EQ(demo.frame_at({x, 0}), x + 2) << "the other rows keep their colours";
        break;
      case BonusBug::Destroyer:
        EXPECT_EQ(row, (std::vector<int>{32, 2, 4, 1}));
        ASSERT_TRUE(s.tick_until([&] { return s.count("destroyer_blow") == 1; }, 40));
        for (Cell c : {Cell{0, 0}, Cell{0, 1}, Cell{1, 1}, Cell{2, 2}, Cell{0, 3}}) EXPECT_EQ(demo.frame_at(c), 0);
        EXPECT_EQ(demo.frame_at({2, 1}), 4);
        break;
    }
    // The board's animation runs out and the cycle starts again on fresh start colours.
    ASSERT_TRUE(s.tick_until([&] { return !demo.playing(); }, 100));
    EXPECT_EQ(board_frames(demo), board_colours(kStartText));
    EXPECT_TRUE(l->gun2->visible);
    EXPECT_LE(l->pointer->current_frame(), 2);
  }
}
