// Game start: a new game, or the player's saved one when there is one to continue.
#pragma once

#include "movie/menus/screen.h"

namespace orvik::movie {

// Whether the host's saved values describe a game worth continuing in that mode: an adventure
// with a score, or a logic game past its first level.
bool has_saved_game(int game_type, const rt::Value& last_score, const rt::Value& last_lev);

class GameStart : public Screen {
 public:
  explicit GameStart(Menu& menu);

 private:
  void enter() override;
  void tick();
  void activate_continue();
  void new_game();

  rt::Clip* continue_mc_ = nullptr;
};

}  // namespace orvik::movie
