// The lessons' linkage names in the movie's symbol registry.
#pragma once

#include "runtime/stage.h"

namespace orvik::lessons {

// Registers `tutor1` to `tutor4`, `universal_tutor`, `logic_tutor`, `power_tutor`,
// `rainbow_tutor` and `destroyer_tutor`.
void register_lessons(rt::Stage& stage);

}  // namespace orvik::lessons
