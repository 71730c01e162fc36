// Bridge: command dispatch.
#include "host/bridge.h"

#include <utility>

#include "host/integer_text.h"

namespace orvik::host {

// Routes each command by name: the audio group is tried first, then the window, exit and language
// commands, and what is left is looked up in a table of store operations. A store operation
// returns its reply as name and value pairs, which are passed to the variable setter before the
// command returns. The store, window and audio engine are borrowed, not owned, so they must
// outlive the bridge, or in the engine's case be replaced through set_audio first.
Bridge::Bridge(Store& store, WindowState& window, AudioCommands* audio, SetVariable set, std::function<void()> exit)
    : store_(store), window_(window), audio_(audio), set_(std::move(set)), exit_(std::move(exit)) {}

void Bridge::command(const std::string& name, const std::string& arg) {
  // The movie's text for a missing value or a failed number: such a command must not act.
  if (arg == "undefined" || arg == "NaN") return;
  // There is no return here: the name goes on through the later groups, none of which matches it,
  // so leaving full screen is its whole effect.
  if (name == "menuExit") window_.request_windowed();
  // A known audio name counts as handled even when there is no engine or its number cannot be
  // read, so it never falls through to the store.
  if (audio_command(name, arg)) return;
  if (name == "Exit") {
    if (exit_) exit_();
    return;
  }
  if (name == "doFullScreen") {
    window_.request_fullscreen();
    return;
  }
  if (name == "undoFullScreen") {
    window_.request_windowed();
    return;
  }
  if (name == "setLanguage") {
    if (language_) language_(arg);
    return;
  }
  store_command(name, arg);
}

// The audio group: the first match is handled and the rest skipped.
bool Bridge::audio_command(const std::string& name, const std::string& arg) {
  if (name == "SelectFile") {
    if (audio_) audio_->select_file(arg);
  } else if (name == "SetVolume") {
    // The test on n asks whether a number was read, not whether it is nonzero, so a volume of 0
    // still gets through.
    if (auto n = integer_text(arg); n && audio_) audio_->set_volume(*n);
  } else if (name == "Play") {
    if (audio_) audio_->play(arg);
  } else if (name == "PlayRestart") {
    if (audio_) audio_->play_restart(arg);
  } else if (name.compare(0, 8, "SetTrack") == 0) {
    // The track number is written from the tenth character on; the ninth ("_") is skipped.
    const std::string digits = name.size() > 9 ? name.substr(9) : "";
    // "SetTrack_12" leaves "12" in digits, and arg names the file for that position. A bare
    // "SetTrack" leaves an empty string.
    if (auto n = integer_text(digits); n && audio_) audio_->set_track(*n, arg);
  } else if (name == "PlayLoop") {
    if (audio_) audio_->play_loop(arg);
  } else if (name == "Stop") {
    if (audio_) audio_->stop(arg);
  } else if (name == "Pause") {
    if (audio_) audio_->pause(arg);
  } else {
    return false;
  }
  return true;
}

void Bridge::store_command(const std::string& name, const std::string& arg) {
  using Op = Reply (Store::*)(const std::string&);
  // Names match exactly, including case. A new store operation needs a row here and the signature
  // of Op.
  static const std::pair<const char*, Op> kOps[] = {
      {"getHighScore", &Store::get_high_score},     {"setPlayer", &Store::set_player},
      {"setGameType", &Store::set_game_type},       {"saveScore", &Store::save_score},
      {"getPlayers", &Store::get_players},          {"newPlayer", &Store::new_player},
      {"setLastPlayer", &Store::set_last_player},   {"getLastPlayer", &Store::get_last_player},
      {"deletePlayer", &Store::delete_player},      {"setLevel", &Store::set_level},
      {"setTime", &Store::set_time},                {"setBombs", &Store::set_bombs},
      {"setCages", &Store::set_cages},              {"setGameScore", &Store::set_game_score},
      {"SaveAdvScore", &Store::save_adv_score},     {"SaveEndlScore", &Store::save_endl_score},
      {"SavePuzzScore", &Store::save_puzz_score},   {"setSoundVolume", &Store::set_sound_volume},
      {"setMusicVolume", &Store::set_music_volume}, {"getLevel", &Store::get_level},
      {"getTime", &Store::get_time},                {"getBombs", &Store::get_bombs},
      {"getCages", &Store::get_cages},              {"getGameScore", &Store::get_game_score},
      {"getPLScores", &Store::get_pl_scores},       {"getVolumes", &Store::get_volumes},
  };
  for (const auto& [n, op] : kOps) {
    if (name == n) {
      // The operation has finished before the first variable is set, and the variables are written
      // in the order the reply lists them.
      for (const auto& [var, value] : (store_.*op)(arg)) set_(var, value);
      return;
    }
  }
  // Anything else ("Init", "InstallFlash", ...) is not a host command.
}

}  // namespace orvik::host
