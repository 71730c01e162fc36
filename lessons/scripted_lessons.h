// The six scripted lessons: `tutor1` to `tutor4` (the basic course before `power_tutor`),
// `universal_tutor` and `logic_tutor`, as data for ScriptedLesson.
#pragma once

#include <string>
#include <vector>

#include "lessons/scripted_lesson.h"

namespace orvik::lessons {

const std::vector<ScriptedDef>& scripted_lessons();
// The definition of a scripted lesson by its linkage name (nullptr for any other name).
const ScriptedDef* scripted_lesson(const std::string& linkage);

// A board written row by row from the top, rows split by "/", "U" for the universal bug.
std::vector<int> board_colours(const std::string& rows);

}  // namespace orvik::lessons
