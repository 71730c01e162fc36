// PlayableStandIn: what stands for the three playable lessons (`power_tutor`, `rainbow_tutor`,
// `destroyer_tutor`) until their live boards are built: the lesson's layout with its boards, its
// bug and its text under the closing panel, whose button (or the skip button) ends it.
#pragma once

#include <string>
#include <vector>

#include "lessons/lesson.h"

namespace orvik::lessons {

struct PlayableDef {
  std::string linkage;
  int sample_bug = 0;  // the lesson's bug, beside the text and in both guns
  std::string text, end_text, title;
};

// The three playable lessons' names, bugs and texts.
const std::vector<PlayableDef>& playable_lessons();

class PlayableStandIn : public Lesson {
 public:
  explicit PlayableStandIn(const PlayableDef& def);

  LessonBoard* balls_cont = nullptr;  // where the live board will stand

 protected:
  void set_up() override;
};

}  // namespace orvik::lessons
