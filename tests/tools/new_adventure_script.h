// The driver script's opening that several tests share: the menus' buttons as `tree` reports
// them (the name's OK, play, adventure, new game), the first map's play button, the first
// lesson's skip button and the start panel's OK. The first pass of the first board follows.
#pragma once

namespace orvik::test_scripts {

inline constexpr const char* kNewAdventureToFirstBoard = R"(
tick 185
text Игрок
tick 2
move 400 337
down
up
tick 3
move 400 264
down
up
tick 3
move 400 266
down
up
tick 3
move 400 342
down
up
tick 30
move 400 570
down
up
tick 3
move 590 523
down
up
tick 40
move 400 375
down
up
)";

}  // namespace orvik::test_scripts
