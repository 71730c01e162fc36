// HeadlessGame: the real movie with the real bridge, store and audio engine (SDL's silent
// driver) but no window, stepped tick by tick and fed input as the shell would feed it. The
// driver reads scripts into it; the tests' players play whole games on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "render/art_cache.h"
#include "render/renderer.h"
#include "runtime/input.h"

namespace orvik::drive {

// The window as far as a script can tell: which mode it is in and whether it is minimised.
class HeadlessDisplay : public host::Display {
 public:
  void show_windowed() override { fullscreen = false; }
  void show_fullscreen() override { fullscreen = true; }
  void minimise() override { minimised = true; }
  void restore() override { minimised = false; }
  bool fullscreen = true;
  bool minimised = false;
};

class HeadlessGame {
 public:
  struct Options {
    std::string store_path;  // empty: a fresh temporary store, removed with the game
    // The player's own store, found as the game finds it (in memory without a usable folder).
    bool user_store = false;
    uint64_t seed = 0;
    host::GameHost::Observer on_command, on_variable;
    // Where the catalogues are (empty: where the game looks), and the desktop's languages (none
    // given: LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as the game reads them).
    std::vector<std::string> locale_folders;
    std::optional<std::vector<std::string>> desktop_languages;
  };
  HeadlessGame(Options options, const host::GameHost::BuildMovie& build_movie);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // What the shell's clocks do in 40 ms: the Escape poll, the movie's tick, the window timer.
  void tick();

  // Input as the shell passes it on.
  void move(double x, double y);
  void button(bool down);        // the left button, at the pointer
  void right_button(bool down);  // reaches the movie only as the host's flags
  // A tap of Escape: a key press for the movie, and one escape_downed at the next poll.
  void escape();
  // A key pressed and released at once, or pressed and released apart (a key held).
  void key(const rt::KeyEvent& k);
  void key_down(const rt::KeyEvent& k);
  void key_up(const rt::KeyEvent& k);
  void type(const std::string& text);
  void focus(bool gained);

  rt::Stage& stage() { return host_->stage(); }
  host::GameHost& host() { return *host_; }
  render::Renderer& renderer() { return renderer_; }
  HeadlessDisplay& display() { return display_; }
  rt::Point pointer() const { return pointer_; }
  const std::string& store_path() const { return store_path_; }
  bool exited() const { return host_->exit_requested(); }

 private:
  std::filesystem::path temp_dir_;
  std::string store_path_;
  HeadlessDisplay display_;
  render::ArtCache art_;
  render::Renderer renderer_;
  std::unique_ptr<host::GameHost> host_;
  rt::Point pointer_;
  bool focused_ = true;
};

}  // namespace orvik::drive
