// The next bug's kind and frame.
#include "game/next_bug.h"

#include "game/bug_kind.h"
#include "runtime/translate.h"

namespace orvik::game {
namespace {

constexpr int kColours = 8;

NextBug plain(const RandomInt& random) { return {BugKind::Plain, random(kColours) + 1}; }
NextBug strong(const RandomInt& random) { return {BugKind::Strong, random(kColours) + 11}; }

double entry(const std::vector<double>& row, size_t k) {
  return k < row.size() ? row[k] : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

NextBug draw_next_bug(const RandomInt& random, const NextBugOdds& odds, int level) {
  if (odds.has_row) {
    const double p0 = entry(odds.row, 0), p1 = entry(odds.row, 1), p2 = entry(odds.row, 2), p3 = entry(odds.row, 3);
    const int x = random(100);
    if (x < (p0 + p1 + p2 + p3) * 100) {
      const double y = x * 0.01;
      // The gate and the bands round differently: x * 0.01 can land just past the last band
      // with a chance (0.25 + 0.3 lets x = 55 through, and 55 * 0.01 is not below 0.55). Such a
      // draw goes to the last kind the row gives a chance, never to one it rules out.
      BugKind kind = BugKind::Destroyer;
      if (y < p0) {
        kind = BugKind::Strong;
      } else if (y < p0 + p1) {
        kind = BugKind::Rainbow;
      } else if (y < p0 + p1 + p2) {
        kind = BugKind::Universal;
      }
      const double chance[] = {p0, p1, p2, p3};
      int k = static_cast<int>(kind) - 1;
      while (k > 0 && !(chance[k] > 0)) --k;
      switch (k) {
        case 0: return strong(random);
        case 1: return {BugKind::Rainbow, kRainbow};
        case 2: return {BugKind::Universal, kUniversal};
        default: return {BugKind::Destroyer, kDestroyer};
      }
    }
    return plain(random);
  }
  const int rng = level >= odds.destroyer_lev ? 87 : level >= odds.universal_lev ? 84 : level >= odds.rainbow_lev ? 81 : 75;
  const int x = random(rng) + 1;
  if (x > 84) return {BugKind::Destroyer, kDestroyer};
  if (x > 81) return {BugKind::Universal, kUniversal};
  if (x > 75) return {BugKind::Rainbow, kRainbow};
  if (x > 60) return strong(random);
  return plain(random);
}

std::string bonus_text(BugKind kind, bool adventure) {
  switch (kind) {
    case BugKind::Plain: return "";
    case BugKind::Strong: return adventure ? rt::tr("Сильный жук") : rt::tr("сильный жук");
    case BugKind::Rainbow: return rt::tr("радужный жук");
    case BugKind::Universal: return rt::tr("универсальный жук");
    case BugKind::Destroyer: return rt::tr("разрушающий жук");
  }
  return "";
}

}  // namespace orvik::game
