// The clip tree: depths, removal, weak handles and attaching by linkage name.
#include <gtest/gtest.h>

#include "runtime/stage.h"

using namespace orvik::rt;

TEST(Tree, AttachingAtAnOccupiedDepthReplacesWhatStoodThere) {
  Stage stage;
  stage.register_symbol("ball", [] { return std::make_shared<Clip>(38); });
  ClipRef a = stage.root().attach("ball", "a", 3);
  ClipRef b = stage.root().attach("ball", "b", 3);
  ASSERT_TRUE(b);
  EXPECT_FALSE(a);
  EXPECT_EQ(stage.root().children().size(), 1u);
  EXPECT_EQ(stage.root().child("b"), b);
  EXPECT_EQ(b->total_frames(), 38);
}

TEST(Tree, UnknownLinkageGivesAnEmptyHandle) {
  Stage stage;
  ClipRef r = stage.root().attach("nothing", "x", 1);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.frame(), 0);
  EXPECT_TRUE(stage.root().children().empty());
  Clip loose;
  EXPECT_FALSE(loose.attach("nothing", "x", 1));  // not on a stage
}

TEST(Tree, ChildrenDrawByDepthAndSwapDepths) {
  Stage stage;
  Clip& root = stage.root();
  Clip* a = root.create<Clip>("a", 5);
  Clip* b = root.create<Clip>("b", 1);
  Clip* c = root.create<Clip>("c", 9);
  EXPECT_EQ(root.children(), (std::vector<Clip*>{b, a, c}));
  a->swap_depths(9);  // c takes a's old depth
  EXPECT_EQ(a->depth(), 9);
  EXPECT_EQ(c->depth(), 5);
  EXPECT_EQ(root.children(), (std::vector<Clip*>{b, c, a}));
  b->swap_depths(1 + 65536);  // an empty depth: a plain move
  EXPECT_EQ(root.children(), (std::vector<Clip*>{c, a, b}));
  EXPECT_EQ(root.next_highest_depth(), 65538);
}

TEST(Tree, RemovedClipReadsAsHavingNoFrameNumber) {
  Stage stage;
  Clip* cont = stage.root().create<Clip>("balls_cont", 1);
  Clip* ball = cont->create<Clip>("ball", 0, 38);
  ball->goto_and_stop(7);
  ClipRef cell = ball->ref();
  ClipRef inner = ball->create<Clip>("inner", 0, 2)->ref();
  EXPECT_EQ(cell.frame(), 7);
  ball->remove();
  EXPECT_EQ(cell.frame(), 0);
  EXPECT_FALSE(cell.has_frame());
  EXPECT_FALSE(inner);  // the whole subtree goes
  EXPECT_TRUE(cont->children().empty());
  stage.tick();  // destroyed at the end of the tick; the handle still reads empty
  EXPECT_EQ(cell.frame(), 0);
  EXPECT_EQ(ClipRef().frame(), 0);
}

TEST(Tree, HandlerMayRemoveItsOwnClipAndASibling) {
  Stage stage;
  Clip& root = stage.root();
  Clip* a = root.create<Clip>("a", 1);
  Clip* b = root.create<Clip>("b", 2);
  int b_runs = 0, a_runs = 0;
  a->on_enter_frame = [&, a, b] {
    ++a_runs;
    a->on_enter_frame = nullptr;  // clearing its own handler mid-run
    b->remove();
    a->remove();
  };
  b->on_enter_frame = [&] { ++b_runs; };
  stage.tick();
  stage.tick();
  EXPECT_EQ(a_runs, 1);
  EXPECT_EQ(b_runs, 0);  // removed earlier in the same phase: skipped
  EXPECT_TRUE(root.children().empty());
}

TEST(Tree, CallbackHeldOnARemovedClipDoesNothingHarmful) {
  Stage stage;
  ClipRef gone = stage.root().create<Clip>("gone", 1)->ref();
  gone->remove();
  // Typical movie code: act only through the handle.
  if (Clip* c = gone.get()) c->goto_and_stop(2);
  EXPECT_EQ(gone.frame(), 0);
  stage.tick();
}

TEST(Tree, PathsAndGeometry) {
  Stage stage;
  Clip* menu = stage.root().create<Clip>("menu", 1);
  menu->x = 100;
  menu->y = 50;
  menu->xscale = 200;
  Clip* ok = menu->create<Clip>("ok_btn", 1);
  ok->x = 10;
  ok->rotation = 90;
  EXPECT_EQ(ok->path(), "root.menu.ok_btn");
  const Point g = ok->local_to_global({5, 0});  // rotated 90: +x goes down; parent doubles x
  EXPECT_NEAR(g.x, 120, 1e-9);
  EXPECT_NEAR(g.y, 55, 1e-9);
  const Point back = ok->global_to_local(g);
  EXPECT_NEAR(back.x, 5, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  ok->graphics().rect({0, 0, 10, 4}, 0xFF0000);
  EXPECT_NEAR(menu->width(), 2 * 4, 1e-9);  // the rotated box is 4 wide, doubled by the parent
}
