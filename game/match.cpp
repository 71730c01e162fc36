// The group search: check_co's walk and the marks of one check.
#include "game/match.h"

#include <algorithm>

#include "game/bug_kind.h"

namespace orvik::game {

// The bounds test here lets check_co step over the board's edge without a test of its own.
int MatchBoard::digit(int x, int y) const {
  if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return -1;
  const int f = frame[x][y];
  return f > 0 ? colour_digit(f) : -1;
}

void check_co(MatchBoard& m, int x, int y, int num) {
  if (num < 1 || num > 8) return;  // colour 0 matches nothing
  const int d = m.digit(x, y);
  if (d < 0) return;
  auto walk = [&] {
    check_co(m, x - 1, y, num);
    check_co(m, x + 1, y, num);
    check_co(m, x, y - 1, num);
    check_co(m, x, y + 1, num);
  };
  MatchMarks& mk = m.marks[x][y];
  // The mark is set before walking on, which ends the recursion. It also outlasts this group, so a
  // later start from the same bug collects nothing.
  if (d == num && mk.c != 1) {
    m.chain.emplace_back(x, y);
    mk.c += 1;
    walk();
  }
  // A universal bug joins each colour's group once and links that colour through itself.
  if (d == 9 && m.marks[x][y].c_colour[num] != 1) {
    m.chain.emplace_back(x, y);
    m.marks[x][y].c_colour[num] += 1;
    m.marks[x][y].c += 1;
    walk();
  }
}

int find_groups(MatchBoard& m) {
  int ok = 0;
  for (auto& col : m.marks) col.fill(MatchMarks{});
  for (int i = 0; i < kBoardSize; ++i) {
    for (int j = 0; j < kBoardSize; ++j) {
      const int d = m.digit(i, j);
      // A universal bug starts no group; it only joins those of coloured bugs.
      if (d < 1 || d == 9) continue;
      m.chain.clear();
      m.chain_col = d;
      check_co(m, i, j, d);
      const int size = static_cast<int>(m.chain.size());
      for (int k = 0; k < size; ++k) {
        const auto [x, y] = m.chain[k];
        MatchMarks& mk = m.marks[x][y];
        const bool universal = m.digit(x, y) == 9;
        // A universal bug can sit in several groups and keeps the largest size.
        mk.r = std::max(mk.r, size);
        if (size > 2) ++ok;
        // The fourth bug to join becomes the bomb, so a group of three makes none and a group of
        // six makes one.
        if (k == 3) {
          mk._bomb = true;
          if (universal) mk.morph = m.chain_col;
        } else if (!universal) {
          mk._bomb = false;
        }
      }
    }
  }
  m.chain.clear();
  return ok;
}

}  // namespace orvik::game
