// Every puzzle can be finished: a solver plays each level through the real shot rules, and the
// whole game is then taken back shot by shot through undo.
#include <gtest/gtest.h>

#include <iostream>

#include "solver.h"

using namespace orvik::logic;
using namespace orvik::logic::testing;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsSolvableAndUndoesBackToItsStart) {
  const int level = GetParam();
  const Puzzle start = start_level(level);
  Puzzle p = start;
  const auto actions = solve(p);
  ASSERT_TRUE(actions.has_value()) << "no solution found for level " << level;
  EXPECT_TRUE(solved(p.board, level));
  EXPECT_EQ(p.moves, std::ssize(*actions));
  EXPECT_EQ(p.nextbugs, std::vector<int>(pattern_cells(level), 0)) << "every pattern bug ends on the board";
  EXPECT_GT(level_points(level, p.moves), 0);
  RecordProperty("moves", p.moves);
  std::cout << "level " << level << " solved in " << p.moves << " shots\n";

  // Undo walks the whole game back: one line at a time, the last shot first.
  for (auto it = actions->rbegin(); it != actions->rend(); ++it) {
    const auto line = undo(p);
    ASSERT_TRUE(line.has_value());
    ASSERT_EQ(*line, it->line);
  }
  EXPECT_FALSE(undo(p));
  EXPECT_EQ(p.board, start.board);
  EXPECT_EQ(p.nextbugs, start.nextbugs);
  EXPECT_EQ(p.bugs1, 0);
  EXPECT_EQ(p.moves, std::ssize(*actions)) << "undo never gives a move back";
}

INSTANTIATE_TEST_SUITE_P(Logic, EveryLevel, ::testing::Range(1, kLevels + 1));
