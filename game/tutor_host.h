// How a lesson hands control back to the game clip that showed it: the clip's `tutor_complete`.
#pragma once

#include "runtime/clip.h"

namespace orvik::game {

// A game clip that can show a lesson over itself. The lesson calls `tutor_complete` on its parent
// when it ends or is skipped; a parent that set none simply carries on.
class TutorHost {
 public:
  virtual ~TutorHost() = default;
  virtual void call_tutor_complete() = 0;
};

// Called by a lesson as it ends: tells the nearest TutorHost above it, if any.
inline void finish_lesson(rt::Clip& lesson) {
  for (rt::Clip* c = lesson.parent(); c; c = c->parent()) {
    if (auto* host = dynamic_cast<TutorHost*>(c)) {
      host->call_tutor_complete();
      return;
    }
  }
}

}  // namespace orvik::game
