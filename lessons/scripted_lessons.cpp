// The scripted lessons' boards, moves, texts and places in the basic course.
#include "lessons/scripted_lessons.h"

#include <sstream>
#include <utility>

#include "game/bug_kind.h"
#include "runtime/translate.h"

namespace orvik::lessons {
namespace {

// Shared by `tutor1` and `tutor3`, so a change of wording reaches both.
const char* const kRowOfThree = rt::tr_noop(
    "Переместите курсор в подходящую позицию и нажмите левую кнопку мыши  для создания ряда из трех жуков "
    "одного цвета.");
const char* const kDone = rt::tr_noop("УРОК ВЫПОЛНЕН");

// The basic course's next lesson, standing where a lesson with its board size stands.
NextLesson next(const char* linkage, const char* instance, int depth, int board_size) {
  // `board_size` is that of the lesson being opened, not of the one that ends: `tutor2` has n = 3
  // but passes 4 for `tutor3`.
  return {linkage, instance, depth, lesson_origin(board_size)};
}

// Rows 1, 1, 2, 2 with colour 1 bring four colour-1 bugs onto the marked cells; two colour-8
// bugs then push them into place.
std::vector<Move> logic_moves() {
  // Pairs of row and bug, all shot from the right. Row 1 starts as 8 8 8 8, becomes 8 8 8 1, then
  // 8 8 1 1, and the closing 8 makes it 8 1 1 8, with both colour-1 bugs in the centre columns;
  // row 2 goes the same way.
  constexpr std::pair<int, int> kMoves[] = {{1, 1}, {1, 1}, {2, 1}, {2, 1}, {1, 8}, {2, 8}};
  std::vector<Move> out;
  for (const auto& [row, bug] : kMoves) out.push_back({.at = {Side::Right, row}, .bug = bug});
  return out;
}

// The groups are written out by hand as {column, row} cells and must agree with the board after
// the shot. In `tutor1` bug 1 turns row 1 from 4 5 6 into 5 6 1, so column 2 reads 1 1 1 and the
// group is {2,0}, {2,1}, {2,2}. A change to a start board or a move therefore means working out
// its group again. `loaded_bug` is left out because ScriptedLesson takes it from the first move.
std::vector<ScriptedDef> make_defs() {
  constexpr int U = game::kUniversal;
  // The second move of `tutor4` relies on what the first leaves. Row 2 turns from 2 6 8 1 into 6 8
  // 1 7, so column 2 reads 1 1 1 1; after the bomb and the drops it reads 6 2 1 bomb from the top.
  // The shot from below lifts it to 2 1 bomb 1, hence the group in rows 1 to 3.
  return {
      {.linkage = "tutor1",
       .info = {.n = 3,
                .start = board_colours("2 3 1 / 4 5 6 / 7 8 1"),
                .text = kRowOfThree,
                .end_text = kDone,
                .next = next("tutor2", "tutor2", 2, 3)},
       .moves = {{.at = {Side::Right, 1}, .bug = 1, .group = {{2, 0}, {2, 1}, {2, 2}}}}},
      {.linkage = "tutor2",
       .info = {.n = 3,
                .start = board_colours("2 3 1 / 3 1 4 / 6 7 8"),
                .text = rt::tr_noop(
                    "Переместите курсор в подходящую позицию и нажмите левую кнопку мыши  для создания угловой "
                    "комбинации из трех жуков одного цвета."),
                .end_text = kDone,
                .next = next("tutor3", "tutor3", 3, 4)},
       .moves = {{.at = {Side::Right, 0}, .bug = 1, .group = {{1, 0}, {2, 0}, {1, 1}}}}},
      {.linkage = "tutor3",
       .info = {.n = 4,
                .start = board_colours("2 3 4 5 / 2 4 1 7 / 8 7 2 1 / 2 3 1 5"),
                .text = kRowOfThree,
                .end_text = kDone,
                .next = next("tutor4", "tutor4", 4, 4)},
       .moves = {{.at = {Side::Right, 2}, .bug = 8, .group = {{2, 1}, {2, 2}, {2, 3}}}}},
      // A row of four leaves a bomb where its last bug stood and three new bugs drop in above it;
      // the second move lines the bomb up between two colour-1 bugs.
      {.linkage = "tutor4",
       .info = {.n = 4,
                .start = board_colours("2 3 1 4 / 7 8 1 3 / 2 6 8 1 / 4 2 1 5"),
                .text = rt::tr_noop(
                    "Переместите курсор в подходящую позицию и нажмите левую кнопку мыши для создания ряда из "
                    "четырех жуков одного цвета. Затем взорвите получившуюся бомбу."),
                .end_text = kDone,
                .next = next("power_tutor", "tutor1", 5, 4)},
       .moves = {{.at = {Side::Right, 2},
                  .bug = 7,
                  .group = {{2, 0}, {2, 1}, {2, 2}, {2, 3}},
                  .bomb_made = Cell{2, 3},
                  .drops = {{{2, 0}, 6}, {{2, 1}, 2}, {{2, 2}, 1}}},
                 {.at = {Side::Bottom, 2}, .bug = 1, .group = {{2, 1}, {2, 2}, {2, 3}}}}},
      {.linkage = "universal_tutor",
       .info = {.n = 4,
                .start = board_colours("1 2 3 4 / 3 6 7 8 / 1 4 5 6 / 6 8 1 2"),
                .text = rt::tr_noop(
                    "Универсальный жук подходит к двум жукам любого цвета. Переместите курсор в подходящую "
                    "позицию и нажмите левую кнопку мыши."),
                .end_text = rt::tr_noop("урок выполнен"),
                .title = rt::tr_noop("Универсальный жук"),
                .sample_bug = U},
       .moves = {{.at = {Side::Left, 1}, .bug = U, .group = {{0, 0}, {0, 1}, {0, 2}}, .chainblow_sounds = false}}},
      {.linkage = "logic_tutor",
       .info = {.n = 4,
                .start = std::vector<int>(16, 8),
                .board_picture = 2,  // the centre 2 by 2 cells marked
                .text = rt::tr_noop(
                    "Следуйте инструкциям, чтобы расположить всех жуков на клетках соответствующего цвета."),
                .end_text = rt::tr_noop("Урок окончен"),
                .show_box = false},
       .moves = logic_moves(),
       .take_turns = true},
  };
}

}  // namespace

// The result is flat, with the cell at (col, row) at index n * row + col: in "2 3 1 / 4 5 6 / 7 8
// 1" column 2 of row 1 is index 5, colour 6. Row lengths aren't compared, and an empty string
// gives an empty vector.
std::vector<int> board_colours(const std::string& rows) {
  std::vector<int> out;
  std::istringstream in(rows);
  std::string tok;
  // Splits on white space alone, so each "/" needs spaces round it: "3/4" would arrive as one
  // token, and `std::stoi` would read 3 and drop the rest.
  while (in >> tok) {
    if (tok == "/") continue;
    // A token that starts with no number, other than "U", makes `std::stoi` throw.
    out.push_back(tok == "U" ? game::kUniversal : std::stoi(tok));
  }
  return out;
}

const std::vector<ScriptedDef>& scripted_lessons() {
  // Built on the first call and kept until the program exits, so references and pointers into it
  // stay valid.
  static const std::vector<ScriptedDef> defs = make_defs();
  return defs;
}

const ScriptedDef* scripted_lesson(const std::string& linkage) {
  // Iterates by reference because the address of the element is returned; a copy would be gone
  // after the loop.
  for (const ScriptedDef& d : scripted_lessons()) {
    if (d.linkage == linkage) return &d;
  }
  // A real case for callers: `tutor4` names `power_tutor` as its next lesson, and that isn't in
  // this table.
  return nullptr;
}

}  // namespace orvik::lessons
