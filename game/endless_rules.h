// The endless game's rules that need no clip: the table row of a level, the points each level
// needs, its look and its music.
#pragma once

#include <string>

namespace orvik::game {

// The endless table's rows repeat after this many levels.
inline constexpr int kEndlessRows = 80;

// The table row of `level`: ((level - 1) mod 80) + 1.
int endless_row(int level);
// `next_lev` of the level after `completed`: 400, 500, 600, then 600 + 25 x (completed - 3).
double endless_next_lev(int completed);
// Background and bar colour of a level when the table names none: 1..7 in turn.
int endless_look(int level);
// The music of the first board and of every later one.
std::string endless_first_music(int level);
std::string endless_level_music(int level);

}  // namespace orvik::game
