// SoundLayer: the movie's way to sound — effects by name, music by track — turned into the
// host's select/volume/play commands, with one start per name per tick.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "movie/root/tuning.h"
#include "runtime/stage.h"

namespace orvik::movie {

inline constexpr std::string_view kMusicFile = "Music.mo3";

// The 29 effect names and the files the host plays for them, in table order.
extern const std::pair<std::string_view, std::string_view> kSoundTable[29];
// Music names and their track numbers.
extern const std::pair<std::string_view, int> kMusicTracks[6];

// round(percent x 64 x factor / 10000), halves up, as the host's volume text ("NaN" when the
// factor is missing).
std::string volume_text(const rt::Value& percent, double factor);

class SoundLayer {
 public:
  explicit SoundLayer(rt::Stage& stage) : stage_(stage) {}

  // The volume factors; until they are loaded every effect is silent and music only remembered.
  void set_volume_table(const TuningTable* vol_vars) { vol_vars_ = vol_vars; }
  void rebuild_file_names();

  void snd(const std::string& sndname);
  void sndstop(const std::string& sndname);
  void music(const std::string& musicname);
  void musicstop(const std::string&) {}

  // The per-tick sound clock: a new tick's set of started names, then the host's music pause
  // and resume requests.
  void clock();
  // Sets the menu music to the current music volume (the volume handshake).
  void apply_music_volume(const std::string& music_name);

  const std::optional<std::string>& last_music() const { return last_music_; }
  bool music_paused() const { return music_paused_; }
  void reset_pause() { music_paused_ = false; }

 private:
  void send(const std::string& cmd, const std::string& arg) { stage_.fscommand(cmd, arg); }

  rt::Stage& stage_;
  const TuningTable* vol_vars_ = nullptr;
  std::map<std::string, std::string> sndfilenames_;
  std::set<std::string> stream_;
  std::optional<std::string> last_music_;
  bool music_paused_ = false;
};

}  // namespace orvik::movie
