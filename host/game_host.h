// GameHost: the host without its window — the movie's stage, the store, the bridge and the window
// state wired together in start-up order. The shell gives it a real window; the headless driver
// gives it a stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/audio.h"
#include "host/bridge.h"
#include "host/language.h"
#include "host/store.h"
#include "host/store_lock.h"
#include "host/window_state.h"
#include "runtime/stage.h"

namespace orvik::host {

class GameHost {
 public:
  using BuildMovie = std::function<void(rt::Stage&)>;
  using Observer = std::function<void(const std::string& name, const std::string& value)>;

  struct Options {
    // The store file; ":memory:" plays on a store held in memory.
    std::string store_path;
    // Backups beside the store (see Store::Options).
    bool store_backups = true;
    // The lock on the store when the caller took it already; otherwise the host takes it (and
    // throws StoreInUse when another copy of the game holds it).
    std::shared_ptr<StoreLock> store_lock;
    // What to tell the player about the saves when the caller already knows (no usable data
    // folder); otherwise the store's own start decides.
    std::function<std::string()> store_notice;
    uint64_t seed = 0;
    // Called for every command before it is handled, and for every variable the host writes.
    Observer on_command, on_variable;
    // Where the audio engine looks for Music/ and Sounds/, and how it shows a failure.
    std::vector<std::string> audio_folders = default_audio_folders();
    std::function<void(const std::string&)> set_caption;
    // Where the catalogues are, and what the desktop asks for (LANGUAGE, LC_ALL...).
    std::vector<std::string> locale_folders = default_locale_folders();
    std::vector<std::string> desktop_languages = host::desktop_languages();
  };

  // Start-up: the lock on the store (nothing else is touched when another copy holds it), the
  // audio engine, the store (with first-start defaults), the language (the player's stored
  // choice, else the desktop's), the tuning tables, the languages on offer and any notices for
  // the player as root variables, then the movie, which finds them present from its first frame.
  // The catalogue is the process's: the host installs it, and puts back what was there when it
  // goes.
  GameHost(Options options, Display& display, const BuildMovie& build_movie);
  ~GameHost();

  rt::Stage& stage() { return *stage_; }
  Store& store() { return *store_; }
  AudioEngine& audio() { return *audio_; }
  WindowState& window() { return window_; }
  Bridge& bridge() { return bridge_; }
  Display& display() { return display_; }

  // The host writes a root variable (always text).
  void set_variable(const std::string& name, const std::string& value);
  bool exit_requested() const { return exit_; }
  // The language the game speaks now, and the languages it offers.
  const std::string& language() const { return language_; }
  const Languages& languages() const { return languages_; }

 private:
  Options options_;
  std::shared_ptr<StoreLock> lock_;
  Display& display_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<rt::Stage> stage_;
  std::unique_ptr<Store> store_;
  WindowState window_;
  Bridge bridge_;
  bool exit_ = false;
  Languages languages_;
  std::string language_;
  std::shared_ptr<const rt::Catalogue> previous_catalogue_;

  // Speaks the language `choice` ("" the desktop's) asks for, and tells the player again what the
  // notices said, now in that language.
  void speak(const std::string& choice);
  void set_notices();
  // The `setLanguage` command: a language on offer or "" is stored and spoken at once.
  void choose_language(const std::string& choice);
};

}  // namespace orvik::host
