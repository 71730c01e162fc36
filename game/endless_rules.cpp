// The endless game's plain rules.
#include "game/endless_rules.h"

#include <algorithm>

namespace orvik::game {

// Derives a level's values by arithmetic alone; the remainder is taken from zero, so level 81
// reads row 1, and a row or look below level 1 counts as level 1.
int endless_row(int level) { return ((std::max(level, 1) - 1) % kEndlessRows) + 1; }

double endless_next_lev(int completed) {
  switch (completed) {
    case 1: return 400;
    case 2: return 500;
    case 3: return 600;
    // Completing 7 gives 600 + 25 x 4 = 700.
    default: return 600 + 25.0 * (completed - 3);
  }
}

int endless_look(int level) { return 1 + (std::max(level, 1) - 1) % 7; }

std::string endless_first_music(int level) { return "Music_" + std::to_string(1 + level % 2) + ".mo3"; }

std::string endless_level_music(int level) { return "Music_" + std::to_string(1 + level % 3) + ".mo3"; }

}  // namespace orvik::game
