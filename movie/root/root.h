// Root: the movie's main timeline. It checks the runtime, shows the two logo screens, loads the
// tuning tables, owns the sound layer, and moves between the four mode states: the menus and
// the three games.
#pragma once

#include <optional>
#include <string>

#include "movie/root/sound_layer.h"
#include "movie/root/tuning.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace orvik::movie {

// The root's frames.
inline constexpr int kRootFrames = 275;
inline constexpr int kLogoStart = 91;
inline constexpr int kMainFrame = 272;

// Linkage names of the clips the states create (registered by the movie's assembly).
inline constexpr const char* kMenuSymbol = "menu";
inline constexpr const char* kLogicSymbol = "logic_clip";
inline constexpr const char* kAdventureSymbol = "adventure_clip";
inline constexpr const char* kEndlessSymbol = "endless_clip";
// A root variable the pause menu's save leaves for the menus: the note they show once (and then
// unset), since the game that saved is gone by the time anything could be seen.
inline constexpr const char* kSavedNoteVar = "saved_note";
// Depths on the root.
inline constexpr int kStateClipDepth = 10;  // the menu or the game clip
inline constexpr int kVolumePollerDepth = 103;
inline constexpr int kKeyPointerDepth = 104;
inline constexpr int kNoticeDepth = 110;  // the host's notices, above every state

class Root : public rt::Clip {
 public:
  // The root belongs to one stage for its whole life; put it there with stage.set_root().
  explicit Root(rt::Stage& stage);

  // The sound layer and the tuning tables, for every part of the movie.
  void snd(const std::string& name) { sound_.snd(name); }
  void sndstop(const std::string& name) { sound_.sndstop(name); }
  void music(const std::string& name) { sound_.music(name); }
  void musicstop(const std::string& name) { sound_.musicstop(name); }
  SoundLayer& sound() { return sound_; }
  const std::optional<TuningTable>& adv_vars() const { return adv_vars_; }
  const std::optional<TuningTable>& endl_vars() const { return endl_vars_; }
  const std::optional<TuningTable>& vol_vars() const { return vol_vars_; }

  // The root of a stage that runs the movie (nullptr for any other stage).
  static Root* of(rt::Stage& stage);

 private:
  bool version_check();
  void build_logo_sequence();
  void logo_frame(int frame);
  void show_logo(const char* logo_symbol, int depth);
  void enter_main();
  void enter_game(const char* game_symbol, double game_x, double game_y);
  void create_pollers();
  void install_volume_poller();

  rt::Stage& stage_;
  std::optional<TuningTable> adv_vars_, endl_vars_, vol_vars_;
  SoundLayer sound_;
};

// The version text's five parts: platform, n1..n4.
struct VersionNumber {
  std::string platform, n1, n2, n3, n4;
};
VersionNumber getVersionNumber(const std::string& version_text);

}  // namespace orvik::movie
