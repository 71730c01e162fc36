// The three playable lessons: `power_tutor` (the strong bug; the last lesson of the basic course),
// `rainbow_tutor` and `destroyer_tutor`, as data for PlayableLesson.
#pragma once

#include <vector>

#include "lessons/playable_lesson.h"

namespace orvik::lessons {

const std::vector<PlayableDef>& playable_lessons();

}  // namespace orvik::lessons
