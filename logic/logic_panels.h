// The level-complete panel `end_mc` and the game-complete picture: full-stage clips that take
// every click and lead on only through their OK buttons.
#pragma once

#include "runtime/clip.h"

namespace orvik::logic {

class LogicClip;

class LevelCompletePanel : public rt::Clip {
 public:
  explicit LevelCompletePanel(LogicClip& game);
};

class GameCompletePicture : public rt::Clip {
 public:
  explicit GameCompletePicture(LogicClip& game);
};

}  // namespace orvik::logic
