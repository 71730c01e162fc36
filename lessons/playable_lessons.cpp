// The playable lessons' bugs, texts, bomb sounds and demonstrations.
#include "lessons/playable_lessons.h"

#include "game/bug_kind.h"
#include "runtime/translate.h"

namespace orvik::lessons {
namespace {

// Each demonstration shoots into row 1 from the left, and its result stays a second.
constexpr EntryPoint kDemoLine{Side::Left, 1};
constexpr int kDemoLinger = 25;

}  // namespace

const std::vector<PlayableDef>& playable_lessons() {
  static const std::vector<PlayableDef> defs = {
      {.linkage = "power_tutor",
       .bug = BonusBug::Strong,
       .text = rt::tr_noop(
           "Сильный жук. Зажмите,  а затем отпустите  левую кнопку мыши, чтобы выстрелить этим жуком в любое "
           "место игрового поля. Сделайте три выстрела для завершения урока."),
       .end_text = rt::tr_noop("Урок выполнен, но по мере появления новых жуков вам будут показаны новые уроки"),
       .chain_bomb = "bomb_1",
       // Driven on three cells: the row's first bug ends in column 3, the other three fall away.
       .demo = {.at = kDemoLine, .power = 3, .linger = kDemoLinger}},
      {.linkage = "rainbow_tutor",
       .bug = BonusBug::Rainbow,
       .text = rt::tr_noop(
           "Вы можете стрелять радужным жуком в любое место игрового поля. В результате он случайным образом "
           "поменяет цвета жуков в строке или столбце."),
       .end_text = rt::tr_noop("урок выполнен"),
       .title = rt::tr_noop("радужный жук"),
       .chain_bomb = "bomb_2",
       .demo = {.at = kDemoLine, .bug = game::kRainbow, .rainbow = true, .linger = kDemoLinger}},
      {.linkage = "destroyer_tutor",
       .bug = BonusBug::Destroyer,
       .text = rt::tr_noop(
           "Выстрелите разрушающим жуком в любое место игрового поля. В результате все жуки, того цвета, в "
           "который он попал, уничтожатся. Сделайте 3 выстрела для завершения урока."),
       .end_text = rt::tr_noop("УРОК ВЫПОЛНЕН"),
       .title = rt::tr_noop("разрушающий жук"),
       .chain_bomb = "bomb_1",
       // It hits the colour-2 bug at the row's start; every colour-2 bug goes with it.
       .demo = {.at = kDemoLine,
                .bug = game::kDestroyer,
                .chainblow_sounds = false,
                .destroyer = true,
                .linger = kDemoLinger}},
  };
  return defs;
}

}  // namespace orvik::lessons
