// The nine puzzles: each level's picture, its two colours, its music and its background.
#pragma once

#include <array>
#include <string>

namespace orvik::logic {

inline constexpr int kLevels = 9;
inline constexpr int kBoardSize = 10;

struct LevelInfo {
  int col1 = 1;  // background colour frame
  int col2 = 1;  // pattern colour frame
  // Board rows from the top, each read from the left: '#' a pattern tile, '.' a background tile.
  std::array<const char*, kBoardSize> rows{};
};

// Level 1..9; anything else reads as level 1, so a bad number can never index past the table.
const LevelInfo& level_info(int level);
// `matrix`[level - 1][x][y]: 1 where the tile of column x, row y shows the pattern colour.
int matrix(int level, int x, int y);
// N: the number of pattern tiles, which is also the length of the level's queue.
int pattern_cells(int level);
// "Music_" + (1 + level mod 3) + ".mo3".
std::string level_music(int level);
// The frame of the two-frame background: (level mod 2) + 1.
int fon_frame(int level);

}  // namespace orvik::logic
