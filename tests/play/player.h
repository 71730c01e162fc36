// Player: a person at the keyboard and mouse of the real game without a window — the movie with
// the real bridge, store and audio engine (HeadlessGame) — who finds what to click in the clip
// tree, as a person finds it on the screen, and finds their way through the menus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game_clip.h"
#include "tools/drive/headless_game.h"

namespace orvik::play {

// A broken promise of the game, found while playing: what, with the seed and the tick.
struct PlayFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Player {
 public:
  // A fresh temporary store unless `store_path` names one. The game speaks the language the
  // desktop asks for: `desktop_languages` when given, else what the environment says. Its
  // catalogues are the build's.
  explicit Player(uint64_t seed, const std::string& store_path = {},
                  std::optional<std::vector<std::string>> desktop_languages = std::nullopt);

  drive::HeadlessGame& game() { return game_; }
  rt::Stage& stage() { return game_.stage(); }
  uint64_t seed() const { return seed_; }
  uint64_t ticks() { return stage().ticks(); }

  // Advances the game; every tick runs `on_tick` (the caller's watch over the game).
  void tick(int n = 1);
  std::function<void()> on_tick;
  // Ticks until `done` holds (checked before each tick); false past `limit` ticks.
  bool wait_for(const std::function<bool()>& done, int limit);

  // The clip at a dotted path below the root ("menu.main_screen.game_btn"), if any.
  rt::Clip* find(const std::string& path);
  // The clip and everything above it are visible.
  static bool shown(const rt::Clip* c);
  // Moves the pointer to the middle of the clip's hit area and clicks; one tick.
  void click(rt::Clip& c);
  // Clicks the clip at `path` if it is shown; false when it is not.
  bool click(const std::string& path);
  // Moves the pointer to a stage point and clicks there; one tick.
  void click_at(double x, double y);
  // Clicks the clip at `path` once it shows, within `limit` ticks; fails otherwise.
  void click_when_shown(const std::string& path, int limit = 200);

  // The board game on the stage (adventure or endless), if one is.
  game::GameClip* board_game();
  // From wherever the menus stand (logos, the name entry, any screen), to the main screen.
  void to_main_screen();
  // From the main screen into a new adventure, or the saved one (false: there is none).
  bool start_adventure(bool continue_saved);
  void start_endless();

  // Escape on a board game, then the pause menu's save; returns the commands the save sent.
  std::vector<std::pair<std::string, std::string>> save_from_pause_menu();
  // The text of the last `command` among `commands`, "" when it was not sent.
  static std::string argument_of(const std::vector<std::pair<std::string, std::string>>& commands,
                                 const std::string& command);

  // Throws a PlayFailure naming the seed, the tick and `what`.
  [[noreturn]] void fail(const std::string& what);

  // Every command the movie sent, in order.
  std::vector<std::pair<std::string, std::string>> sent;

 private:
  uint64_t seed_;
  drive::HeadlessGame game_;
};

}  // namespace orvik::play
