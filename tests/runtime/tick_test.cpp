// The order of one tick's phases, tweens, the host channel and random.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/stage.h"

using namespace orvik::rt;

TEST(Tick, PhasesRunInTheWrittenOrder) {
  Stage stage;
  std::vector<std::string> log;
  Clip* parent = stage.root().create<Clip>("parent", 1, 3);
  Clip* kid = parent->create<Clip>("kid", 1, 3);
  parent->on_enter_frame = [&] { log.push_back("tick parent"); };
  kid->on_enter_frame = [&] { log.push_back("tick kid"); };
  parent->on_mouse_move = [&] { log.push_back("move"); };
  parent->on_frame(2, [&] { log.push_back("frame parent"); });
  kid->on_frame(2, [&] { log.push_back("frame kid"); });
  parent->play();
  kid->play();
  Clip* moving = stage.root().create<Clip>("moving", 2);
  stage.tween(*moving, &Clip::x, Easing::None, 0, 10, 2)->on_motion_changed = [&](double) { log.push_back("tween"); };
  stage.push_input(InputEvent::move(1, 1));
  stage.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"move", "tick parent", "tick kid", "tween", "frame parent", "frame kid"}));
}

TEST(Tick, ClipsAddedDuringAPhaseWaitForTheNextTick) {
  Stage stage;
  int late_runs = 0;
  Clip* spawner = stage.root().create<Clip>("spawner", 1);
  spawner->on_enter_frame = [&, spawner] {
    spawner->on_enter_frame = nullptr;
    Clip* late = stage.root().create<Clip>("late", 2);
    late->on_enter_frame = [&] { ++late_runs; };
  };
  stage.tick();
  EXPECT_EQ(late_runs, 0);
  stage.tick();
  EXPECT_EQ(late_runs, 1);
}

TEST(Tick, EachPhaseWalksTheTreeAsItStandsWhenThePhaseBegins) {
  // The timelines' phase must see what the per-tick handlers changed: a clip added, one taken
  // off, two that swapped depths; and a tick must see a clip added between ticks. Ticks with
  // nothing changed in between come first, so that each change lands on a tree walked before.
  Stage stage;
  std::vector<std::string> log;
  auto playing = [&](const std::string& name, int depth) {
    Clip* c = stage.root().create<Clip>(name, depth, 3);
    c->on_frame(2, [&log, name] { log.push_back(name); });
    c->play();
    return c;
  };
  Clip* d = playing("d", 4);
  Clip* e = playing("e", 5);
  Clip* gone = playing("gone", 6);
  int tick = 0;
  Clip* driver = stage.root().create<Clip>("driver", 1);
  driver->on_enter_frame = [&] {
    if (++tick != 4) return;
    playing("added", 7);
    gone->remove();
    d->swap_depths(*e);
  };
  for (int k = 0; k < 3; ++k) stage.tick();
  log.clear();
  stage.tick();  // every timeline from frame 1 to 2, the one added this tick too
  EXPECT_EQ(log, (std::vector<std::string>{"e", "d", "added"}));
  int between = 0;
  stage.root().create<Clip>("between", 9)->on_enter_frame = [&] { ++between; };
  stage.tick();
  EXPECT_EQ(between, 1);
}

TEST(Tween, RegularEasingValuesForEveryStep) {
  // easeIn: start + change (t/n)^2; easeOut: start - change (t/n)(t/n - 2); t = 1..n
  Stage stage;
  Clip* c = stage.root().create<Clip>("c", 1);
  auto in = stage.tween(*c, &Clip::y, Easing::RegularIn, -480, 140, 10);
  EXPECT_EQ(c->y, -480);  // the start value at once
  std::vector<double> seen;
  int finished = 0;
  in->on_motion_changed = [&](double v) { seen.push_back(v); };
  in->on_motion_finished = [&] { ++finished; };
  stage.tick();  // started outside a tick: its first step is this one
  for (int t = 2; t <= 10; ++t) stage.tick();
  ASSERT_EQ(seen.size(), 10u);
  for (int t = 1; t <= 10; ++t) EXPECT_DOUBLE_EQ(seen[t - 1], -480 + 620.0 * (t / 10.0) * (t / 10.0)) << t;
  EXPECT_EQ(c->y, 140);
  EXPECT_EQ(finished, 1);
  stage.tick();
  EXPECT_EQ(seen.size(), 10u);  // over

  auto out = stage.tween(*c, &Clip::x, Easing::RegularOut, 0, 100, 4);
  std::vector<double> xs;
  out->on_motion_changed = [&](double v) { xs.push_back(v); };
  for (int t = 0; t < 4; ++t) stage.tick();
  const double expect[] = {43.75, 75, 93.75, 100};
  ASSERT_EQ(xs.size(), 4u);
  for (int t = 0; t < 4; ++t) EXPECT_DOUBLE_EQ(xs[t], expect[t]);
}

TEST(Tween, StopsQuietlyWhenItsClipIsRemoved) {
  Stage stage;
  Clip* c = stage.root().create<Clip>("c", 1);
  auto t = stage.tween(*c, &Clip::alpha, Easing::None, 0, 100, 5);
  bool finished = false;
  t->on_motion_finished = [&] { finished = true; };
  stage.tick();
  c->remove();
  for (int i = 0; i < 6; ++i) stage.tick();
  EXPECT_FALSE(t->running());
  EXPECT_FALSE(finished);
}

TEST(HostChannel, CommandsLeaveInOrderAfterTheSendingScript) {
  Stage stage;
  std::vector<std::string> got;
  bool script_over = false;
  stage.set_host([&](const std::string& cmd, const std::string& arg) {
    EXPECT_TRUE(script_over) << "a command reached the host while its script still ran";
    got.push_back(cmd + ":" + arg);
    if (cmd == "getVolume") stage.set_variable("vol", "64");
  });
  Clip* c = stage.root().create<Clip>("c", 1, 2);
  c->on_frame(2, [&] { stage.fscommand("Play", "03.ogg"); });
  c->on_enter_frame = [&] {
    c->on_enter_frame = nullptr;
    stage.fscommand("SelectFile", "03.ogg");
    stage.fscommand("getVolume", "");
    c->goto_and_stop(2);  // its frame script sends a third command, after this one ends
    EXPECT_TRUE(stage.var("vol").is_unset());
    script_over = true;
  };
  stage.tick();
  EXPECT_EQ(got, (std::vector<std::string>{"SelectFile:03.ogg", "getVolume:", "Play:03.ogg"}));
  EXPECT_EQ(stage.var("vol"), Value("64"));  // the host's answer is text
}

TEST(Random, ASeedReplaysTheSameDrawsInRange) {
  Stage a, b;
  a.random().seed(42);
  b.random().seed(42);
  std::vector<int> da, db;
  for (int i = 0; i < 200; ++i) {
    da.push_back(a.random(6));
    db.push_back(b.random(6));
  }
  EXPECT_EQ(da, db);
  for (int v : da) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 6);
  }
  std::vector<int> counts(6);
  for (int i = 0; i < 6000; ++i) ++counts[a.random(6)];
  for (int n : counts) EXPECT_GT(n, 800);  // every value comes up, roughly evenly
  EXPECT_EQ(a.random(0), 0);
  EXPECT_EQ(a.random(-3), 0);
}
