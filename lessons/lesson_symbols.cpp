// The lessons' factories.
#include "lessons/lesson_symbols.h"

#include "lessons/playable_lessons.h"
#include "lessons/scripted_lessons.h"

namespace orvik::lessons {

// Registers one factory per lesson definition, each call building a new lesson. The factories
// capture definitions by reference, so both lists must outlive the stage's registrations.
void register_lessons(rt::Stage& stage) {
  for (const ScriptedDef& def : scripted_lessons()) {
    stage.register_symbol(def.linkage, [&def] { return std::make_shared<ScriptedLesson>(def); });
  }
  for (const PlayableDef& def : playable_lessons()) {
    stage.register_symbol(def.linkage, [&def] { return std::make_shared<PlayableLesson>(def); });
  }
}

}  // namespace orvik::lessons
