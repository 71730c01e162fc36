// Menu: the clip the player sees in the root's main state. For now it holds the main screen
// only: the welcome line, the player requests to the host, and the way out.
#pragma once

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::movie {

class Menu : public rt::Clip {
 public:
  explicit Menu(rt::Stage& stage);

 private:
  void enter_main_screen();
  void main_screen_tick();
  void set_welcome(const std::string& separator);

  rt::Stage& stage_;
  rt::TextField* welcome_ = nullptr;
  rt::Clip* change_player_ = nullptr;
  std::vector<std::string> pls_;
};

}  // namespace orvik::movie
