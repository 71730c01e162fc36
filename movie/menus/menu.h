// Menu: the clip the player sees in the root's main state — seven screens on seven frames over
// the permanent picture, welcome line and change-player button.
#pragma once

#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "ui/button.h"

namespace orvik::movie {

// The menu's frames, one screen each.
enum class MenuScreen : int {
  Main = 1,
  GameSelect = 2,
  PlayerList = 3,
  NameEntry = 4,
  GameStart = 5,
  Options = 6,
  HighScores = 7,
};

// Every screen is one clip at this depth, above the permanent elements, so a modal screen's
// dimming layer covers them too.
inline constexpr int kScreenDepth = 30;

// The host's notices on the main screen end just above the bottom band.
inline constexpr double kNoticeBottom = 498;
inline constexpr double kNoticeLineHeight = 22;

class Menu : public rt::Clip {
 public:
  explicit Menu(rt::Stage& stage);

  void show(MenuScreen screen) { goto_and_stop(static_cast<int>(screen)); }
  MenuScreen screen() const { return static_cast<MenuScreen>(current_frame()); }

  rt::Stage& stage_ref() { return stage_; }
  rt::Value var(const std::string& name) const { return stage_.var(name); }
  void set_var(const std::string& name, rt::Value v) { stage_.set_var(name, std::move(v)); }
  void send(const std::string& command, const std::string& arg) { stage_.fscommand(command, arg); }
  // An effect through the root's sound layer.
  void snd(const std::string& name);
  // The host's one-shot Escape flag: true once per press, and the flag is cleared.
  bool take_escape();
  // Jumps the root to a mode state; the root removes this menu on the way.
  void jump_root(const std::string& label) { stage_.root().goto_and_stop(label); }

  // The menu's own texts (the title, the change-player button) read again in the language the
  // game now speaks; the welcome line follows by itself on the main screen's next tick.
  void relabel();
  // The welcome line for `last_player`; `separator` the blanks after the comma.
  void greet(const std::string& separator);

  rt::TextField& welcome_text() { return *welcome_; }
  ui::Button& change_player_btn() { return *change_player_; }

  // The player names in the host's order, kept across screens for as long as the menu lives.
  std::vector<std::string> pls;
  // The text of the name entry's field.
  std::string name_t;

 private:
  void add_notices();

  rt::Stage& stage_;
  rt::TextField* title_ = nullptr;
  rt::TextField* welcome_ = nullptr;
  ui::Button* change_player_ = nullptr;
};

}  // namespace orvik::movie
