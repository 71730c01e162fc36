// The basic course over a real adventure: the first map's play button attaches `tutor1`, each
// lesson's end attaches the next one, and the end of `power_tutor` (or a skip) starts the game.
#include <gtest/gtest.h>

#include "game/adventure_map.h"
#include "game/game_clip.h"
#include "lesson_fixture.h"
#include "movie/root/tuning.h"

using namespace orvik;
using namespace orvik::lessons;
using namespace orvik::lessons::testing;

namespace {

constexpr rt::Point kPlayButton{400, 570};

// An adventure started from the first map, on a stage that knows the lessons.
struct Adventure : LessonStage {
  game::GameClip* game = nullptr;

  Adventure() {
    stage.set_var("last_lev", "1");
    stage.set_var("last_time", "96");
    stage.set_var("last_score", "0");
    stage.set_var("last_bombs", "0");
    stage.set_var("last_cages", "0");
    start();
  }
  void start() {
    if (game) game->remove();
    auto clip = game::make_adventure_clip(stage);
    game = static_cast<game::GameClip*>(clip.get());
    game->sound_sink = [this](const std::string& name) { host->sounds.push_back(name); };
    game->sound_stop_sink = [](const std::string&) {};
    game->music_sink = [](const std::string&) {};
    movie::TuningTable table;
    movie::parse_data("start_level=1|level_prob_1_1=0.1,0.0,0.0,0.0|level_tick_1_1=1.05", table);
    game->tuning_table = table;
    stage.root().add_child(clip, "adventure", 20);
  }
  void play_map() {
    move_to(kPlayButton);
    click();
  }
  Lesson* lesson() const {
    for (rt::Clip* c : game->children()) {
      if (auto* l = dynamic_cast<Lesson*>(c)) return l;
    }
    return nullptr;
  }
  // Plays a scripted lesson's moves as the demonstration shows them, then its closing button.
  void pass(ScriptedLesson& l) {
    for (const Move& m : l.moves()) {
      ASSERT_TRUE(tick_until([&] { return l.gun->visible && !l.bc->playing(); }));
      aim(l, m.at);
      click();
      ASSERT_FALSE(l.gun->visible) << "not taken";
    }
    ASSERT_TRUE(tick_until([&] { return l.current_frame() == l.closing_frame(); }));
    press_button(l.closing_panel->button());
    tick();
  }
};

}  // namespace

TEST(BasicCourse, RunsToPowerTutorEvenWithTheBoxUncheckedThenStartsTheGame) {
  Adventure a;
  a.play_map();
  Lesson* first = a.lesson();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "tutor1");
  EXPECT_EQ(first->depth(), 0);
  EXPECT_EQ(first->x, 140);
  EXPECT_EQ(a.game->balls_count, 0) << "the board waits for the course";

  a.press_button(*first->box->child_ptr("btn"));
  ASSERT_EQ(a.stage.var("skiptutorial"), rt::Value(true));

  struct Step {
    const char* instance;
    int depth;
    double at;
  };
  const Step chain[] = {{"tutor2", 2, 140}, {"tutor3", 3, 130}, {"tutor4", 4, 130}, {"tutor1", 5, 130}};
  auto* lesson = dynamic_cast<ScriptedLesson*>(first);
  for (const Step& next : chain) {
    SCOPED_TRACE(next.instance);
    ASSERT_NE(lesson, nullptr);
    a.pass(*lesson);
    ASSERT_FALSE(HasFatalFailure());
    Lesson* l = a.lesson();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name(), next.instance);
    EXPECT_EQ(l->depth(), next.depth);
    EXPECT_EQ(l->x, next.at);
    EXPECT_EQ(l->y, next.at);
    EXPECT_EQ(a.game->balls_count, 0);
    lesson = dynamic_cast<ScriptedLesson*>(l);
  }
  // `power_tutor` closes the course once its three shots are played: its end hands control to
  // the game, which starts level 1.
  auto* power = dynamic_cast<PlayableLesson*>(a.lesson());
  ASSERT_NE(power, nullptr);
  play_out(a, *power, {{Side::Top, 1}, {Side::Left, 2}, {Side::Bottom, 3}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(a.game->balls_count, 0) << "the game still waits";
  EXPECT_EQ(power->closing_panel->label().text(),
            "Урок выполнен, но по мере появления новых жуков вам будут показаны новые уроки");
  a.press_button(power->closing_panel->button());
  a.tick();
  EXPECT_EQ(a.lesson(), nullptr);
  EXPECT_EQ(a.game->balls_count, 36);
  EXPECT_FALSE(a.game->tutor_complete);

  // The next game offers no lesson.
  a.start();
  a.play_map();
  a.tick(3);
  EXPECT_EQ(a.lesson(), nullptr);
  EXPECT_EQ(a.game->balls_count, 36);
}

TEST(BasicCourse, SkipStartsTheGameAtOnce) {
  Adventure a;
  a.play_map();
  auto* t1 = dynamic_cast<ScriptedLesson*>(a.lesson());
  ASSERT_NE(t1, nullptr);
  a.pass(*t1);
  ASSERT_NE(a.lesson(), nullptr);
  a.tick(10);
  a.press_button(*a.lesson()->skip);
  EXPECT_EQ(a.game->balls_count, 36);
  a.tick(300);
  EXPECT_EQ(a.lesson(), nullptr);
  EXPECT_EQ(a.stage.var("skiptutorial"), rt::Value(false)) << "a skip is not the box";
}
