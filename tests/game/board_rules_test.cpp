// The plain board rules: pattern read-outs never start with a group, the colour shuffle, the
// bomb draw's chances, and the group search's marks.
#include <gtest/gtest.h>

#include <set>

#include "game/board_rules.h"
#include "game/match.h"

using namespace orvik;
using namespace orvik::game;

namespace {

int groups_in(const Grid& frames) {
  MatchBoard m;
  m.frame = frames;
  return find_groups(m);
}

TEST(Patterns, NoReadOutOfAnyPatternUnderAnyShuffleStartsWithAGroup) {
  rt::Random random(11);
  std::vector<ColourSwap> shuffles = {kIdentitySwap};
  for (int k = 0; k < 20; ++k) shuffles.push_back(shuffle_colours(random));
  for (size_t p = 0; p < matrix.size(); ++p) {
    for (int r = 0; r < kReadouts; ++r) {
      for (const auto& s : shuffles) EXPECT_EQ(groups_in(board_frames(matrix[p], r, s)), 0) << p << "/" << r;
    }
  }
}

TEST(Patterns, ReadOutsMirrorAndTurnThePattern) {
  const Pattern& m = matrix[0];
  struct Case {
    int readout, i, j, want;
  } cases[] = {{0, 1, 0, m[1][0]}, {1, 1, 0, m[4][0]}, {2, 1, 0, m[1][5]}, {3, 1, 0, m[4][5]},
               {4, 1, 0, m[0][1]}, {5, 1, 0, m[5][1]}, {6, 1, 0, m[0][4]}, {7, 1, 0, m[5][4]}};
  for (const auto& c : cases) EXPECT_EQ(read_out(m, c.readout, c.i, c.j), c.want) << c.readout;
}

TEST(Shuffle, KeepsZeroAndPermutesTheColoursTheSameWayForTheSameSeed) {
  rt::Random a(5), b(5);
  for (int k = 0; k < 50; ++k) {
    const ColourSwap s = shuffle_colours(a);
    EXPECT_EQ(s, shuffle_colours(b));
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(std::set<int>(s.begin() + 1, s.end()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  }
  // 160 draws of two indices each.
  rt::Random c(5), d(5);
  shuffle_colours(c);
  for (int k = 0; k < 2 * kShuffleSwaps; ++k) d(8);
  EXPECT_EQ(c(1000000), d(1000000));
}

TEST(BombDraw, ThresholdsOfTheDraw) {
  struct Case {
    int x, bombs;
  } cases[] = {{0, 3}, {9, 3}, {10, 2}, {39, 2}, {40, 1}, {99, 1}, {100, 0}, {999, 0}};
  for (const auto& c : cases) EXPECT_EQ(bombs_for_draw(c.x), c.bombs) << c.x;
}

TEST(BombDraw, ChancesOverManyBoards) {
  struct Case {
    double k;
    double three, two, one, none;
  } cases[] = {{1, 0.10, 0.30, 0.60, 0}, {10, 0.01, 0.03, 0.06, 0.90}, {2, 0.05, 0.15, 0.30, 0.50}};
  constexpr int kBoards = 40000;
  for (const auto& c : cases) {
    rt::Random random(2024);
    int seen[4] = {};
    for (int n = 0; n < kBoards; ++n) ++seen[draw_extra_bombs(random, c.k)];
    EXPECT_NEAR(seen[3] / double(kBoards), c.three, 0.006) << c.k;
    EXPECT_NEAR(seen[2] / double(kBoards), c.two, 0.01) << c.k;
    EXPECT_NEAR(seen[1] / double(kBoards), c.one, 0.01) << c.k;
    EXPECT_NEAR(seen[0] / double(kBoards), c.none, 0.01) << c.k;
  }
}

// The marks one check leaves, on small boards given as rows of frames.
TEST(GroupSearch, MarksOfUniversalBugsAndBombsToBe) {
  auto board = [](std::initializer_list<std::initializer_list<int>> rows) {
    MatchBoard m;
    int j = 0;
    for (auto row : rows) {
      int i = 0;
      for (int f : row) m.frame[i++][j] = f;
      ++j;
    }
    return m;
  };
  {
    // 1 1 9 2 2: the universal bug joins both groups and counts in each.
    MatchBoard m = board({{1, 1, 9, 2, 2}});
    EXPECT_EQ(find_groups(m), 6);
    const MatchMarks& u = m.marks[2][0];
    EXPECT_EQ(u.c, 2);
    EXPECT_EQ(u.c_colour[1], 1);
    EXPECT_EQ(u.c_colour[2], 1);
    EXPECT_EQ(u.r, 3);
  }
  {
    // A universal bug between two bugs of one colour links them, once.
    MatchBoard m = board({{3, 9, 3}, {0, 3, 0}});
    EXPECT_EQ(find_groups(m), 4);
    EXPECT_EQ(m.marks[1][0].c, 1);
    EXPECT_TRUE(m.marks[1][1]._bomb);  // joined fourth, from the universal bug
  }
  {
    // Four universal bugs alone never start a group; the rainbow's colour 0 matches nothing.
    MatchBoard m = board({{9, 9, 9, 9}, {10, 10, 10, 20}});
    EXPECT_EQ(find_groups(m), 0);
  }
  {
    // A universal fourth bug keeps the group's colour as its morph.
    MatchBoard m = board({{5, 5, 5, 9, 4, 4}});
    EXPECT_EQ(find_groups(m), 7);
    EXPECT_TRUE(m.marks[3][0]._bomb);
    EXPECT_EQ(m.marks[3][0].morph, 5);
    EXPECT_EQ(m.marks[3][0].r, 4);
  }
}

}  // namespace
