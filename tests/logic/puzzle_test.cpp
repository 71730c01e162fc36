// The puzzle's rules on plain data: the level table, shots, undo, the queue, the completion test
// and the points.
#include <gtest/gtest.h>

#include <random>

#include "logic/logic_clip.h"
#include "logic/puzzle.h"

using namespace orvik;
using namespace orvik::logic;

namespace {

int pattern_bugs_on_board(const Puzzle& p) {
  int n = 0;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) n += p.at(x, y);
  }
  return n;
}

// A puzzle some shots into its level, so that its queue holds both colours.
Puzzle played(int level, int shots, unsigned seed) {
  Puzzle p = start_level(level);
  std::mt19937 rng(seed);
  for (int k = 0; k < shots; ++k) {
    if (rng() % 3 == 0) rotate_queue(p.nextbugs);
    shoot(p, {static_cast<Side>(rng() % 4), static_cast<int>(rng() % kBoardSize)});
  }
  return p;
}

}  // namespace

TEST(LevelTable, ColoursQueueLengthsMusicAndBackgrounds) {
  struct Row {
    int col1, col2, n;
    const char* music;
    int fon;
  };
  const Row rows[kLevels] = {{4, 1, 16, "Music_2.mo3", 2}, {2, 8, 32, "Music_3.mo3", 1}, {1, 8, 52, "Music_1.mo3", 2},
                             {1, 3, 38, "Music_2.mo3", 1}, {6, 8, 38, "Music_3.mo3", 2}, {3, 6, 42, "Music_1.mo3", 1},
                             {4, 8, 36, "Music_2.mo3", 2}, {4, 1, 46, "Music_3.mo3", 1}, {2, 8, 28, "Music_1.mo3", 2}};
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    const Row& r = rows[level - 1];
    EXPECT_EQ(level_info(level).col1, r.col1);
    EXPECT_EQ(level_info(level).col2, r.col2);
    EXPECT_EQ(pattern_cells(level), r.n);
    EXPECT_EQ(level_music(level), r.music);
    EXPECT_EQ(fon_frame(level), r.fon);
  }
  // The first index is the column: level 8's top row reads ".#..#..##." from the left.
  EXPECT_EQ(matrix(8, 1, 0), 1);
  EXPECT_EQ(matrix(8, 0, 1), 0);
  EXPECT_EQ(matrix(8, 7, 0), 1);
}

TEST(LevelTable, LastLevOutsideOneToNineStartsLevelOne) {
  const std::pair<rt::Value, int> cases[] = {{rt::Value("3"), 3}, {rt::Value(9), 9},   {rt::Value("9"), 9},
                                             {rt::Value(""), 1},  {rt::Value(), 1},    {rt::Value("0"), 1},
                                             {rt::Value("10"), 1}, {rt::Value(2.5), 1}, {rt::Value("abc"), 1},
                                             {rt::Value(-3), 1}};
  for (const auto& [value, level] : cases) EXPECT_EQ(start_level_of(value), level) << value.text();
}

TEST(Puzzle, FreshLevelHoldsBackgroundBugsAndAQueueOfPatternBugs) {
  for (int level = 1; level <= kLevels; ++level) {
    const Puzzle p = start_level(level);
    const int n = pattern_cells(level);
    EXPECT_EQ(pattern_bugs_on_board(p), 0);
    EXPECT_EQ(p.nextbugs, std::vector<int>(n, 1));
    EXPECT_EQ(p.bugs1, 0);
    EXPECT_EQ(p.bugs2, n);
    EXPECT_FALSE(p.can_undo());
    EXPECT_FALSE(solved(p.board, level)) << "a fresh board must never count as solved, level " << level;
  }
}

TEST(Puzzle, SolvedOnlyWhenAllHundredCellsMatch) {
  Puzzle p = start_level(1);
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) p.board[x][y] = matrix(1, x, y);
  }
  EXPECT_TRUE(solved(p.board, 1));
  p.board[0][0] = 1;  // one background cell wrong
  EXPECT_FALSE(solved(p.board, 1));
  p.board[0][0] = 0;
  p.board[3][3] = 0;  // one pattern cell wrong
  EXPECT_FALSE(solved(p.board, 1));
}

TEST(Puzzle, ShotPushesTheLineAwayFromItsSideAndQueuesTheFarBug) {
  struct Case {
    Line line;
    Cell marked;      // a pattern bug placed here first
    Cell marked_after;
    Cell entry;
    Cell far;
  };
  const Case cases[] = {
      {{Side::Left, 4}, {3, 4}, {4, 4}, {0, 4}, {9, 4}},
      {{Side::Right, 4}, {3, 4}, {2, 4}, {9, 4}, {0, 4}},
      {{Side::Top, 6}, {6, 2}, {6, 3}, {6, 0}, {6, 9}},
      {{Side::Bottom, 6}, {6, 2}, {6, 1}, {6, 9}, {6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(side_name(c.line.side));
    Puzzle p = start_level(2);
    p.board[c.marked.x][c.marked.y] = 1;
    p.board[c.far.x][c.far.y] = 1;
    p.nextbugs[0] = 0;  // the loaded bug is a background bug, so the entry cell tells them apart
    p.bugs1 = 1;
    p.bugs2 -= 1;
    const std::vector<int> before = p.nextbugs;
    EXPECT_EQ(shoot(p, c.line), 1);
    EXPECT_EQ(p.at(c.marked_after.x, c.marked_after.y), 1);
    EXPECT_EQ(p.at(c.marked.x, c.marked.y), 0);
    EXPECT_EQ(p.at(c.entry.x, c.entry.y), 0);
    EXPECT_EQ(pattern_bugs_on_board(p), 1);
    // Entry 0 left, the far bug joined the tail.
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(1);
    EXPECT_EQ(p.nextbugs, expected);
    EXPECT_EQ(p.moves, 1);
    ASSERT_EQ(p.undo_dir.size(), 1u);
    EXPECT_EQ(p.undo_dir[0], c.line.side);
    EXPECT_EQ(p.undo_bug[0], 1);
  }
}

TEST(Puzzle, UndoHistoryNamesTheLineAndWhereTheGunStood) {
  Puzzle p = start_level(1);
  shoot(p, {Side::Left, 2});
  shoot(p, {Side::Right, 3});
  shoot(p, {Side::Top, 4});
  shoot(p, {Side::Bottom, 5});
  EXPECT_EQ(p.undo_x, (std::vector<double>{-1.5, 10.5, 4, 5}));
  EXPECT_EQ(p.undo_y, (std::vector<double>{2, 3, -1.5, 10.5}));
  EXPECT_EQ(p.undo_dir, (std::vector<Side>{Side::Left, Side::Right, Side::Top, Side::Bottom}));
}

TEST(Puzzle, CountsAndQueueLengthHoldThroughAnyPlay) {
  for (int level = 1; level <= kLevels; ++level) {
    const int n = pattern_cells(level);
    Puzzle p = start_level(level);
    std::mt19937 rng(static_cast<unsigned>(level));
    for (int step = 0; step < 400; ++step) {
      switch (rng() % 5) {
        case 0: rotate_queue(p.nextbugs); break;
        case 1: undo(p); break;
        default: shoot(p, {static_cast<Side>(rng() % 4), static_cast<int>(rng() % kBoardSize)});
      }
      ASSERT_EQ(std::ssize(p.nextbugs), n) << "level " << level << " step " << step;
      ASSERT_EQ(p.bugs1 + p.bugs2, n);
      ASSERT_EQ(p.bugs2, std::count(p.nextbugs.begin(), p.nextbugs.end(), 1));
      ASSERT_EQ(pattern_bugs_on_board(p), n - p.bugs2);
    }
  }
}

TEST(Puzzle, UndoRestoresBoardAndQueueExactlyButKeepsTheMove) {
  for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
    SCOPED_TRACE(side_name(side));
    Puzzle p = played(5, 60, 7);
    const Puzzle before = p;
    shoot(p, {side, 3});
    ASSERT_NE(p.board, before.board);
    const auto line = undo(p);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, (Line{side, 3}));
    EXPECT_EQ(p.board, before.board);
    EXPECT_EQ(p.nextbugs, before.nextbugs);
    EXPECT_EQ(p.bugs1, before.bugs1);
    EXPECT_EQ(p.bugs2, before.bugs2);
    EXPECT_EQ(p.undo_dir, before.undo_dir);
    EXPECT_EQ(p.moves, before.moves + 1);
  }
}

TEST(Puzzle, UndoAfterARotationPutsTheShotColourInFrontAndKeepsTheRotation) {
  Puzzle p = played(3, 70, 11);
  // Make the shot colour differ from whatever the rotation brings forward.
  while (p.nextbugs[0] == p.nextbugs[1]) rotate_queue(p.nextbugs);
  const int shot_colour = p.nextbugs[0];
  const Board board = p.board;
  shoot(p, {Side::Top, 5});
  rotate_queue(p.nextbugs);
  const std::vector<int> rotated = p.nextbugs;
  ASSERT_TRUE(undo(p));
  EXPECT_EQ(p.board, board);
  EXPECT_EQ(p.nextbugs[0], shot_colour);
  // The rest is the rotated queue without its tail (the bug the shot knocked off).
  EXPECT_EQ(std::vector<int>(p.nextbugs.begin() + 1, p.nextbugs.end()),
            std::vector<int>(rotated.begin(), rotated.end() - 1));
}

TEST(Puzzle, UndoingFarBackPastRotationsNeverTurnsOneColourIntoTheOther) {
  // Each undo pushes the queue one place back, so the order the rotations gave the first six
  // entries travels down to the tail; the tail is then no longer the bug the shot knocked off.
  Puzzle p = start_level(1);
  const int n = pattern_cells(1);
  for (int k = 0; k < 2 * n; ++k) {
    for (int r = 0; r < k % 6; ++r) rotate_queue(p.nextbugs);
    shoot(p, {static_cast<Side>(k % 4), 3 + k % 4});
  }
  while (undo(p)) {
    ASSERT_EQ(pattern_bugs_on_board(p) + p.bugs2, n);
    ASSERT_EQ(p.bugs2, std::count(p.nextbugs.begin(), p.nextbugs.end(), 1));
  }
  EXPECT_EQ(p.board, start_level(1).board);
  EXPECT_EQ(p.nextbugs, std::vector<int>(n, 1));
}

TEST(Puzzle, UndoWithEmptyHistoryChangesNothing) {
  Puzzle p = start_level(4);
  const Puzzle before = p;
  EXPECT_FALSE(undo(p));
  EXPECT_EQ(p.board, before.board);
  EXPECT_EQ(p.nextbugs, before.nextbugs);
}

TEST(Queue, RotationMovesEntryZeroToFiveAndLeavesTheRestAlone) {
  std::vector<int> q = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  EXPECT_TRUE(rotate_queue(q));
  EXPECT_EQ(q, (std::vector<int>{11, 12, 13, 14, 15, 10, 16, 17, 18}));
  for (int k = 0; k < 5; ++k) rotate_queue(q);
  EXPECT_EQ(q, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18})) << "six turns bring the queue back";
  std::vector<int> none;
  EXPECT_FALSE(rotate_queue(none));
}

TEST(Points, ThousandTimesLevelLessOnePerShot) {
  EXPECT_EQ(level_points(1, 28), 972);
  EXPECT_EQ(level_points(3, 2999), 1);
  EXPECT_EQ(level_points(3, 3000), 0);
  EXPECT_EQ(level_points(3, 3050), -50);
}
