// AudioCommands: what the bridge asks of the audio engine, one call per audio command. File
// names are the sound slot names ("Music.mo3", "03_sbivanie_1.ogg", ...).
#pragma once

#include <string>

namespace orvik::host {

class AudioCommands {
 public:
  virtual ~AudioCommands() = default;
  virtual void select_file(const std::string& file) = 0;
  // n is the argument already read as an integer.
  virtual void set_volume(int n) = 0;
  virtual void play(const std::string& file) = 0;
  virtual void play_restart(const std::string& file) = 0;
  virtual void set_track(int position, const std::string& file) = 0;
  virtual void play_loop(const std::string& file) = 0;
  virtual void stop(const std::string& file) = 0;
  virtual void pause(const std::string& file) = 0;
};

}  // namespace orvik::host
