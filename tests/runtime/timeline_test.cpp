// Timelines: frame scripts, their order, gotos from inside scripts, labels and placed children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/stage.h"

using namespace orvik::rt;

namespace {

// Records which frame scripts ran and in what order, so that tests can compare whole sequences.
// Most tests build a clip, register its scripts and only then add it to the stage, because adding
// it runs the script of frame 1 at once. A goto made outside any script has run its scripts by the
// time it returns, while one made inside a script only queues them. Frames count from 1.
struct Log {
  std::vector<std::string> lines;
  void operator()(const std::string& s) { lines.push_back(s); }
};

}  // namespace

TEST(Timeline, OwnScriptRunsBeforeTheScriptsOfPlacedChildren) {
  Stage stage;
  Log log;
  auto parent = std::make_shared<Clip>(3);
  parent->on_frame(1, [&] { log("parent 1"); });
  parent->on_frame(2, [&] { log("parent 2"); });
  // The child exists on frames 2 to 3 only, and the factory builds it when the parent enters that
  // span.
  parent->place(2, 3, "kid", 1, [&] {
    auto k = std::make_shared<Clip>(2);
    k->on_frame(1, [&] { log("kid 1"); });
    return k;
  });
  stage.root().add_child(parent, "p", 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"parent 1"}));
  EXPECT_FALSE(parent->child("kid"));

  parent->goto_and_stop(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"parent 1", "parent 2", "kid 1"}));
  ASSERT_TRUE(parent->child("kid"));
  // The reference does not keep the kid alive for the script: once the clip is gone it tests
  // false, and frame() gives 0.
  ClipRef kid = parent->child("kid");
  parent->goto_and_stop(3);  // still in the span: the same child stays
  EXPECT_EQ(parent->child("kid"), kid);
  parent->goto_and_stop(1);  // out of the span: the child goes
  EXPECT_FALSE(kid);
  EXPECT_EQ(kid.frame(), 0);
}

TEST(Timeline, GotoInsideAScriptWaitsForTheScriptToEnd) {
  Stage stage;
  Log log;
  auto c = std::make_shared<Clip>(5);
  // Capturing by reference matters: a copied shared_ptr stored in the clip's own script would make
  // the clip own itself.
  c->on_frame(2, [&] {
    log("enter 2");
    // The current frame changes at once, but the script of frame 4 is held back until this one
    // ends.
    c->goto_and_stop(4);
    log("after goto, frame " + std::to_string(c->current_frame()));
  });
  c->on_frame(4, [&] { log("enter 4"); });
  stage.root().add_child(c, "c", 1);
  c->goto_and_stop(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"enter 2", "after goto, frame 4", "enter 4"}));
}

TEST(Timeline, AQueuedScriptOfAFrameAlreadyLeftDoesNotRun) {
  Stage stage;
  Log log;
  auto c = std::make_shared<Clip>(5);
  c->on_frame(1, [&] {
    // This queues the script of frame 3, but the next goto leaves that frame before the queue
    // runs, so only "4" is logged.
    c->goto_and_stop(3);
    c->goto_and_stop(4);
  });
  c->on_frame(3, [&] { log("3"); });
  c->on_frame(4, [&] { log("4"); });
  stage.root().add_child(c, "c", 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"4"}));
}

TEST(Timeline, ClipRemovedBeforeItsFirstFrameRunsNoScript) {
  Stage stage;
  Log log;
  stage.register_symbol("thing", [&] {
    auto c = std::make_shared<Clip>(1);
    c->on_frame(1, [&] { log("thing 1"); });
    return c;
  });
  // Inside run_script the new clip's first frame script waits for the body to end, which leaves
  // time to remove the clip first.
  stage.run_script([&] {
    ClipRef t = stage.root().attach("thing", "t", 5);
    // A failed ASSERT here leaves only the lambda, not the whole test.
    ASSERT_TRUE(t);
    t->remove();
  });
  EXPECT_TRUE(log.lines.empty());
  // The same symbol left in place does run its script, so the empty log above is due to the
  // removal.
  stage.run_script([&] { stage.root().attach("thing", "t2", 6); });
  EXPECT_EQ(log.lines, (std::vector<std::string>{"thing 1"}));
}

TEST(Timeline, PlayAdvancesOneFramePerTickAndLoops) {
  Stage stage;
  auto c = std::make_shared<Clip>(3);
  std::vector<int> seen;
  for (int f = 1; f <= 3; ++f) c->on_frame(f, [&, f] { seen.push_back(f); });
  stage.root().add_child(c, "c", 1);
  c->play();
  // The leading 1 in the expected list came from add_child; the four ticks give 2, 3, 1, 2.
  for (int i = 0; i < 4; ++i) stage.tick();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST(Timeline, PlayOnStopsAtTheNextFrameWhenItsScriptStops) {
  Stage stage;
  auto c = std::make_shared<Clip>(4);
  for (int f = 1; f <= 4; ++f) c->on_frame(f, [&] { c->stop(); });
  stage.root().add_child(c, "c", 1);
  // The script of frame 1 already stopped the clip when it was added, so play() has to start it
  // again. The first tick enters frame 2, whose script stops it, and the second tick changes
  // nothing.
  c->play();
  stage.tick();
  stage.tick();
  EXPECT_EQ(c->current_frame(), 2);
}

TEST(Timeline, LabelsAndBadTargets) {
  Stage stage;
  auto c = std::make_shared<Clip>(10);
  c->add_label("falls", 3);
  c->add_label("gun", 6);
  stage.root().add_child(c, "c", 1);
  c->goto_and_stop("gun");
  EXPECT_EQ(c->current_frame(), 6);
  EXPECT_EQ(c->current_label(), "gun");
  c->play();
  c->goto_and_stop("no such label");  // stays where it is, still playing
  EXPECT_EQ(c->current_frame(), 6);
  EXPECT_TRUE(c->playing());
  c->goto_and_play("falls");
  EXPECT_EQ(c->current_frame(), 3);
  EXPECT_TRUE(c->playing());
  // Frame numbers out of range are held to 1..10, unlike an unknown label, which is ignored.
  c->goto_and_stop(99);
  EXPECT_EQ(c->current_frame(), 10);
  c->goto_and_stop(-5);
  EXPECT_EQ(c->current_frame(), 1);
}

TEST(Timeline, GotoTheCurrentFrameDoesNotRerunItsScript) {
  Stage stage;
  int runs = 0;
  auto c = std::make_shared<Clip>(3);
  c->on_frame(2, [&] { ++runs; });
  stage.root().add_child(c, "c", 1);
  c->goto_and_stop(2);
  // Only the goto before this one enters frame 2; this and the next find the clip already there.
  c->goto_and_stop(2);
  c->goto_and_play(2);
  EXPECT_EQ(runs, 1);
}
