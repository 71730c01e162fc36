// Game selection: adventure, speed or logic, or back to the main screen.
#pragma once

#include "movie/menus/screen.h"

namespace orvik::movie {

class GameSelect : public Screen {
 public:
  explicit GameSelect(Menu& menu);

 private:
  void enter() override;
  void choose(int game_type);
};

}  // namespace orvik::movie
