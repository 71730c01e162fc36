// TutorStandIn: what the logic clip shows where its lesson goes while no lesson clip is
// registered — the lesson's text over the stage and a button that hands control back.
#pragma once

#include "runtime/clip.h"

namespace orvik::logic {

class TutorStandIn : public rt::Clip {
 public:
  TutorStandIn();

 private:
  // Hands control back to the game and goes.
  void end();
};

}  // namespace orvik::logic
