// The shot rules over plain boards: the match count of a push, the lock test, the line check's
// order and hint, the rescue, and the next-bug draw with its double-precision boundaries.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <string>

#include "game/bug_kind.h"
#include "game/match.h"
#include "game/next_bug.h"
#include "game/push_rules.h"
#include "game_fixture.h"

using namespace orvik::game;
using orvik::game::fixture::kPairs;
using orvik::game::fixture::kQuiet;
using orvik::game::fixture::kSevens;

namespace {

// Rows top first; "c" after a frame marks a caged bug.
BoardView view(const std::string& text) {
  BoardView v;
  std::istringstream in(text);
  std::string tok;
  for (int k = 0; in >> tok; ++k) {
    const int i = k % kBoardSize, j = k / kBoardSize;
    v.frame[i][j] = std::stoi(tok);
    v.caged[i][j] = tok.back() == 'c';
  }
  return v;
}

int groups(const Grid& g) {
  MatchBoard m;
  m.frame = g;
  return find_groups(m);
}

TEST(PushCount, CountsTheBoardRightAfterAOneCellPush) {
  struct Case {
    const char* name;
    const char* board;
    EntryPoint at;
    int shot;
    int count;
  } cases[] = {
      {"no group anywhere: refused", kQuiet, {Side::Left, 0}, 8, 0},
      {"a group of shifted bugs the shot bug is not in", kSevens, {Side::Left, 0}, 8, 3},
      {"the far bug leaves: no group from it", kSevens, {Side::Right, 0}, 8, 0},
      {"plain bug joins the pair it lands beside", kPairs, {Side::Left, 5}, 8, 3},
      {"plain bug of another colour makes nothing", kPairs, {Side::Left, 5}, 1, 0},
      {"universal bug joins both colours, counted in each", kPairs, {Side::Left, 5}, kUniversal, 6},
      {"a column pushed up from the bottom", kSevens, {Side::Bottom, 2}, 8, 3},
      {"a column pushed down from the top", kSevens, {Side::Top, 1}, 8, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BoardView b = view(c.board);
    ASSERT_EQ(groups(b.frame), 0);  // nothing is ready before the shot
    EXPECT_EQ(push_count(b.frame, c.at, c.shot), c.count);
  }
}

TEST(LineCheck, OrderCountsLocksAndTheLastHint) {
  const auto order = check_order();
  EXPECT_EQ(order[0], (EntryPoint{Side::Left, 0}));
  EXPECT_EQ(order[6], (EntryPoint{Side::Right, 0}));
  EXPECT_EQ(order[17], (EntryPoint{Side::Top, 5}));
  EXPECT_EQ(order[23], (EntryPoint{Side::Bottom, 5}));

  // With an 8 loaded, three entry points bring the 7s together: left row 0, top column 1 and
  // bottom column 2; the hint is the last of them in checking order.
  const LineCheck open = line_check(view(kSevens), 8);
  std::map<int, int> found;
  for (int n = 0; n < kEntryPoints; ++n) {
    if (open.counts[n]) found[n] = open.counts[n];
  }
  EXPECT_EQ(found, (std::map<int, int>{{0, 3}, {13, 3}, {20, 3}}));
  EXPECT_EQ(open.status, 9);
  EXPECT_EQ(open.hint, (EntryPoint{Side::Bottom, 2}));

  // A web on (2, 5) locks row 5 and column 2: the bottom shot no longer counts.
  std::string caged = kSevens;
  caged.replace(caged.rfind("1 2 3 4"), 1, "1c");
  const BoardView locked = view(caged);
  EXPECT_TRUE(line_locked(locked, {Side::Bottom, 2}));
  EXPECT_TRUE(line_locked(locked, {Side::Left, 5}));
  EXPECT_FALSE(line_locked(locked, {Side::Left, 4}));
  const LineCheck check = line_check(locked, 8);
  EXPECT_EQ(check.counts[20], 0);
  EXPECT_EQ(check.status, 6);
  EXPECT_EQ(check.hint, (EntryPoint{Side::Top, 1}));

  const LineCheck none = line_check(view(kQuiet), 8);
  EXPECT_EQ(none.status, 0);
  EXPECT_FALSE(none.hint);
}

TEST(Rescue, ByKindLevelAndCoin) {
  struct Case {
    int frame;
    bool adventure;
    int level, coin, becomes;
  } cases[] = {
      {3, true, 5, 0, 13},          // up to level 5 the adventure always gives the strong bug
      {3, true, 6, 0, kRainbow},    // above it a coin decides
      {3, true, 6, 1, 13},
      {3, false, 6, 0, 13},         // the endless game tosses from level 7 on
      {3, false, 7, 0, kRainbow},
      {3, false, 7, 1, 13},
      {kUniversal, true, 1, 0, kStrongUniversal},
      {14, true, 9, 0, 14},         // strong, rainbow and destroyer bugs are never changed
      {kRainbow, false, 9, 1, kRainbow},
      {kDestroyer, true, 9, 1, kDestroyer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rescue_frame(c.frame, c.adventure, c.level, c.coin), c.becomes)
        << c.frame << (c.adventure ? " adventure " : " endless ") << c.level << " coin " << c.coin;
  }
  EXPECT_FALSE(rescue_tosses_coin(true, 5));
  EXPECT_TRUE(rescue_tosses_coin(true, 6));
  EXPECT_FALSE(rescue_tosses_coin(false, 6));
  EXPECT_TRUE(rescue_tosses_coin(false, 7));
}

// Draws the next bug for every first draw x of `range`, the colour draw answering 0; counts
// the kinds that come out.
std::map<BugKind, int> every_draw(const NextBugOdds& odds, int level, int range) {
  std::map<BugKind, int> kinds;
  for (int x = 0; x < range; ++x) {
    std::deque<int> answers{x, 0};
    int asked = 0;
    const NextBug b = draw_next_bug(
        [&](int n) {
          EXPECT_EQ(n, asked++ == 0 ? range : 8);
          const int v = answers.front();
          answers.pop_front();
          return v;
        },
        odds, level);
    ++kinds[b.kind];
    const int expected = b.kind == BugKind::Strong     ? 11
                         : b.kind == BugKind::Plain    ? 1
                         : b.kind == BugKind::Rainbow  ? kRainbow
                         : b.kind == BugKind::Universal ? kUniversal
                                                        : kDestroyer;
    EXPECT_EQ(b.frame, expected);
  }
  return kinds;
}

NextBugOdds row(std::vector<double> r) {
  NextBugOdds o;
  o.has_row = true;
  o.row = std::move(r);
  return o;
}

TEST(NextBug, ProbabilityRowInDoublePrecision) {
  using K = BugKind;
  // The table's numbers are the nearest doubles and the sum is taken in the row's order: 0.3
  // alone times 100 is exactly 30, but 0.1 + 0.1 + 0.1 is a hair above 0.3 and lets draw 30 in
  // (its 0.3 falls below that sum, in the universal band).
  EXPECT_EQ(every_draw(row({0.3, 0, 0, 0}), 1, 100), (std::map<K, int>{{K::Strong, 30}, {K::Plain, 70}}));
  EXPECT_EQ(every_draw(row({0.1, 0.1, 0.1, 0}), 1, 100),
            (std::map<K, int>{{K::Strong, 10}, {K::Rainbow, 10}, {K::Universal, 11}, {K::Plain, 69}}));
  EXPECT_EQ(every_draw(row({0.1, 0.2, 0, 0}), 1, 100)[K::Plain], 69);
  // 0.35 is just below 0.35 as a double, and times 100 rounds to exactly 35: 35 draws.
  EXPECT_EQ(every_draw(row({0.35, 0, 0, 0}), 1, 100), (std::map<K, int>{{K::Strong, 35}, {K::Plain, 65}}));
  EXPECT_EQ(every_draw(row({0, 0, 0, 0}), 1, 100), (std::map<K, int>{{K::Plain, 100}}));
  EXPECT_EQ(every_draw(row({0.1, 0.1, 0.1, 0.1}), 1, 100),
            (std::map<K, int>{{K::Strong, 10}, {K::Rainbow, 10}, {K::Universal, 11}, {K::Destroyer, 9}, {K::Plain, 60}}));
  // The endless table's level 4: 0.25 + 0.3 lets draw 55 through, whose 0.55 is not below the
  // rainbow band's end; no destroyer comes of it before the destroyer exists.
  EXPECT_EQ(every_draw(row({0.25, 0.3, 0, 0}), 4, 100), (std::map<K, int>{{K::Strong, 25}, {K::Rainbow, 31}, {K::Plain, 44}}));
  // A row the table gives short reads its missing chances as nothing at all.
  EXPECT_EQ(every_draw(row({0.4}), 1, 100), (std::map<K, int>{{K::Plain, 100}}));
}

TEST(NextBug, FallbackByUnlockLevels) {
  using K = BugKind;
  NextBugOdds odds;  // no row for the level
  odds.rainbow_lev = 5;
  odds.universal_lev = 10;
  odds.destroyer_lev = 16;
  EXPECT_EQ(every_draw(odds, 4, 75), (std::map<K, int>{{K::Strong, 15}, {K::Plain, 60}}));
  EXPECT_EQ(every_draw(odds, 5, 81), (std::map<K, int>{{K::Strong, 15}, {K::Rainbow, 6}, {K::Plain, 60}}));
  EXPECT_EQ(every_draw(odds, 10, 84),
            (std::map<K, int>{{K::Strong, 15}, {K::Rainbow, 6}, {K::Universal, 3}, {K::Plain, 60}}));
  EXPECT_EQ(every_draw(odds, 16, 87),
            (std::map<K, int>{{K::Strong, 15}, {K::Rainbow, 6}, {K::Universal, 3}, {K::Destroyer, 3}, {K::Plain, 60}}));
  // A table without unlock levels stays with strong and plain bugs.
  EXPECT_EQ(every_draw(NextBugOdds{}, 40, 75), (std::map<K, int>{{K::Strong, 15}, {K::Plain, 60}}));
}

TEST(NextBug, AnnouncementTexts) {
  EXPECT_EQ(bonus_text(BugKind::Strong, true), "Сильный жук");
  EXPECT_EQ(bonus_text(BugKind::Strong, false), "сильный жук");
  EXPECT_EQ(bonus_text(BugKind::Rainbow, true), "радужный жук");
  EXPECT_EQ(bonus_text(BugKind::Universal, false), "универсальный жук");
  EXPECT_EQ(bonus_text(BugKind::Destroyer, true), "разрушающий жук");
  EXPECT_EQ(bonus_text(BugKind::Plain, true), "");
}

}  // namespace
