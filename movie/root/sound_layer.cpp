// SoundLayer: the sound and music tables and the commands they become.
#include "movie/root/sound_layer.h"

#include <cmath>

namespace orvik::movie {

// Turns effect and music names into fscommand calls on the stage, with volumes worked out from
// stage variables and the tuning table. Effects find their file in a map filled from the table
// below, so rebuild_file_names() has to run before one can play; music is a single file whose
// tracks are chosen by number. clock() has to run every tick, since it empties the set that limits
// each effect name to one start and answers the pause and resume variables.
const std::pair<std::string_view, std::string_view> kSoundTable[29] = {
    {"time_alert", "01_warning.ogg"},    {"chainblow_1", "03_sbivanie_1.ogg"},    {"chainblow_2", "03_sbivanie_2.ogg"},
    {"chainblow_3", "03_sbivanie_3.ogg"}, {"bomb_1", "05_bomba_1.ogg"},           {"bomb_2", "05_bomba_2.ogg"},
    {"bomb_3", "05_bomba_3.ogg"},        {"bomb_4", "05_bomba_4.ogg"},           {"bomb_5", "05_bomba_5.ogg"},
    {"destroyer_blow", "06_destroy_bug.ogg"}, {"button_click", "07_button.ogg"}, {"button_over", "07_button_2.ogg"},
    {"combo_1", "08_combo_1.ogg"},       {"combo_2", "08_combo_2.ogg"},          {"combo_3", "08_combo_3.ogg"},
    {"rainbow_fly", "09_Ranbow.ogg"},    {"power_pump", "10_Strong.ogg"},        {"level_complete", "11_Level _Complete.ogg"},
    {"level_start", "12_Level_Start.ogg"}, {"bugs_hit_1", "13_Bug_St_1.ogg"},    {"bugs_hit_2", "13_Bug_St_2.ogg"},
    {"bugs_hit_3", "13_Bug_St_3.ogg"},   {"lock", "14_Lockit.ogg"},              {"bad_move", "15_LockClank.ogg"},
    {"go", "16_Go.ogg"},                 {"level_up", "18_LevelUp.ogg"},         {"pop", "17_Pop.ogg"},
    {"show_menu", "19_Show_Menu.ogg"},   {"power_start", "20_power_fly.ogg"},
};

const std::pair<std::string_view, int> kMusicTracks[6] = {
    {"Music_Menu", 0}, {"Music_1", 1}, {"Music_2", 2}, {"Music_3", 3}, {"Music_congrats", 4}, {"Music_map", 5},
};

// For example, 75 percent with a factor of 70 is 75 x 64 x 70 / 10000 = 33.6, which becomes 34.
std::string volume_text(const rt::Value& percent, double factor) {
  // The multiplications first, the division last, halves rounded up.
  const double v = std::floor(percent.number() * 64 * factor / 10000 + 0.5);
  return rt::number_text(v);
}

void SoundLayer::rebuild_file_names() {
  sndfilenames_.clear();
  for (const auto& [name, file] : kSoundTable) sndfilenames_[std::string(name)] = std::string(file);
}

void SoundLayer::snd(const std::string& sndname) {
  // The name is used up for this tick before the checks below, so a second call is dropped even if
  // the first found no file or no volume table.
  if (!stream_.insert(sndname).second) return;
  auto it = sndfilenames_.find(sndname);
  if (it == sndfilenames_.end() || !vol_vars_) return;
  send("SelectFile", it->second);
  send("SetVolume", volume_text(stage_.var("soundvol"), table_integer(*vol_vars_, sndname + "_vol")));
  send("Play", it->second);
}

void SoundLayer::sndstop(const std::string& sndname) {
  auto it = sndfilenames_.find(sndname);
  // A name outside the table gives the movie's "undefined", which the host ignores.
  send("Stop", it == sndfilenames_.end() ? "undefined" : it->second);
}

void SoundLayer::apply_music_volume(const std::string& music_name) {
  send("SelectFile", std::string(kMusicFile));
  send("SetVolume", volume_text(stage_.var("musicvol"),
                                vol_vars_ ? table_integer(*vol_vars_, music_name + "_vol") : std::nan("")));
}

void SoundLayer::music(const std::string& musicname) {
  // "Music_Menu.mo3" becomes "Music_Menu", the form the track table and the "_vol" keys need; a
  // name without a dot stays whole.
  const std::string name = musicname.substr(0, musicname.find('.'));
  if (vol_vars_) {
    apply_music_volume(name);
    send("SelectFile", std::string(kMusicFile));
    for (const auto& [track_name, track] : kMusicTracks) {
      if (name == track_name) send("SetTrack_" + std::to_string(track), std::string(kMusicFile));
    }
  }
  // Kept even when nothing was sent, so that a resume in clock() can ask for it again.
  last_music_ = musicname;
}

void SoundLayer::clock() {
  stream_.clear();
  if (stage_.var("pauseMusic") == rt::Value("true")) {
    music_paused_ = true;
    stage_.set_var("pauseMusic", false);
    send("Pause", std::string(kMusicFile));
  }
  // Read after the pause, so both requests in one tick pause and then resume; a resume while
  // nothing is paused is cleared and sends no command.
  if (stage_.var("resumeMusic") == rt::Value("true")) {
    stage_.set_var("resumeMusic", false);
    if (music_paused_) {
      music_paused_ = false;
      send("PlayLoop", std::string(kMusicFile));
      // The movie's "undefined" when no music was ever chosen; it matches no track.
      music(last_music_.value_or("undefined"));
    }
  }
}

}  // namespace orvik::movie
