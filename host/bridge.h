// Bridge: the host's side of the command channel. Every command the movie sends comes through
// `command`, in the order sent; replies are written back as root variables before it returns.
#pragma once

#include <functional>
#include <string>

#include "host/audio_commands.h"
#include "host/store.h"
#include "host/window_state.h"

namespace orvik::host {

class Bridge {
 public:
  using SetVariable = std::function<void(const std::string& name, const std::string& value)>;

  // `audio` may be null (no audio engine): the audio commands then do nothing.
  Bridge(Store& store, WindowState& window, AudioCommands* audio, SetVariable set, std::function<void()> exit);

  void command(const std::string& name, const std::string& arg);
  void set_audio(AudioCommands* audio) { audio_ = audio; }
  // `setLanguage` (the player's choice of language, "" for the desktop's) goes to the host, which
  // knows the catalogues; without a handler it does nothing.
  void set_language_handler(std::function<void(const std::string&)> handler) { language_ = std::move(handler); }

 private:
  bool audio_command(const std::string& name, const std::string& arg);
  void store_command(const std::string& name, const std::string& arg);

  Store& store_;
  WindowState& window_;
  AudioCommands* audio_;
  SetVariable set_;
  std::function<void()> exit_;
  std::function<void(const std::string&)> language_;
};

}  // namespace orvik::host
