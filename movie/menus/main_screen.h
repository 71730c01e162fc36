// Main screen: the four main buttons, the greeting, and the player requests to the host.
#pragma once

#include "movie/menus/screen.h"

namespace orvik::movie {

class MainScreen : public Screen {
 public:
  explicit MainScreen(Menu& menu);

 private:
  void enter() override;
  void tick();
};

}  // namespace orvik::movie
