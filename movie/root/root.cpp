// Root: version check, the mode states and their service clips.
#include "movie/root/root.h"

#include "movie/root/notice.h"

namespace orvik::movie {
namespace {

// A clip that does one thing every tick: the sound clock, the table pollers, the volume poller.
rt::Clip* service_clip(rt::Clip& root, const std::string& name, int depth, rt::Handler each_tick) {
  auto* c = root.create<rt::Clip>(name, depth);
  c->on_enter_frame = std::move(each_tick);
  return c;
}

}  // namespace

VersionNumber getVersionNumber(const std::string& v) {
  VersionNumber out;
  const auto blank = v.find(' ');
  const auto c1 = v.find(',', blank == std::string::npos ? 0 : blank);
  const auto c2 = c1 == std::string::npos ? c1 : v.find(',', c1 + 1);
  const auto c3 = c2 == std::string::npos ? c2 : v.find(',', c2 + 1);
  auto between = [&v](size_t a, size_t b) {
    if (a == std::string::npos || a >= v.size()) return std::string();
    return v.substr(a, b == std::string::npos ? std::string::npos : b - a);
  };
  out.platform = v.substr(0, blank);
  out.n1 = between(blank == std::string::npos ? blank : blank + 1, c1);
  out.n2 = between(c1 == std::string::npos ? c1 : c1 + 1, c2);
  out.n3 = between(c2 == std::string::npos ? c2 : c2 + 1, c3);
  out.n4 = between(c3 == std::string::npos ? c3 : c3 + 1, std::string::npos);
  return out;
}

Root* Root::of(rt::Stage& stage) { return dynamic_cast<Root*>(&stage.root()); }

Root::Root(rt::Stage& stage) : rt::Clip(kRootFrames), stage_(stage), sound_(stage) {
  add_label("main", kMainFrame);
  add_label("logic_game", 273);
  add_label("adventure_game", 274);
  add_label("endless_game", 275);

  on_frame(1, [this] {
    stop();
    if (version_check()) goto_and_play(kLogoStart);
  });
  build_logo_sequence();
  on_frame(kMainFrame, [this] { enter_main(); });
  on_frame(273, [this] { enter_game(kLogicSymbol, 320, 120); });
  on_frame(274, [this] { enter_game(kAdventureSymbol, 0, 0); });
  on_frame(275, [this] { enter_game(kEndlessSymbol, 0, 0); });
  play();
}

bool Root::version_check() {
  const double major = rt::Value(getVersionNumber(stage_.version_text()).n1).int_prefix();
  if (!(major >= 8)) {
    stage_.fscommand("InstallFlash", "");
    return false;
  }
  stage_.fscommand("Init", "");
  return true;
}

void Root::create_pollers() {
  struct Poll {
    const char* name;
    int depth;
    const char* variable;
    std::optional<TuningTable> Root::*table;
  };
  static constexpr Poll kPolls[] = {{"adventure_vars", 100, "AdventureVars", &Root::adv_vars_},
                                    {"endless_vars", 101, "EndlessVars", &Root::endl_vars_},
                                    {"volume_vars", 102, "VolumeVars", &Root::vol_vars_}};
  for (const Poll& p : kPolls) {
    auto* poller = create<rt::Clip>(p.name, p.depth);
    poller->on_enter_frame = [this, p, poller] {
      const rt::Value text = stage_.var(p.variable);
      if (text.is_unset()) return;
      this->*p.table = TuningTable{};
      parse_data(text.text(), *(this->*p.table));
      poller->on_enter_frame = nullptr;
      if (p.table == &Root::vol_vars_) {
        sound_.set_volume_table(&*vol_vars_);
        music("Music_Menu.mo3");
      }
    };
  }
}

void Root::install_volume_poller() {
  service_clip(*this, "vol_mc", kVolumePollerDepth, [this] {
    if (stage_.var("volumeSound").is_unset()) return;
    stage_.set_var("soundvol", stage_.var("volumeSound"));
    stage_.set_var("musicvol", stage_.var("volumeMusic"));
    sound_.apply_music_volume("Music_Menu");
    stage_.set_var("volumeSound", rt::Value());
    stage_.set_var("volumeMusic", rt::Value());
  });
}

void Root::enter_main() {
  // Whatever game was running goes with its clip; the start-up screens go too.
  stage_.cut();
  for (const char* gone : {"game", "logo_bg", "developer_logo", "publisher_logo"}) {
    if (rt::ClipRef c = child(gone)) c->remove();
  }
  // 1. the table pollers
  create_pollers();
  // 2.
  if (stage_.var("fullsceen").is_unset()) stage_.set_var("fullsceen", true);
  // 3. the sound layer is ready; halt here
  stop();
  // 4. the one-time defaults
  if (stage_.var("initialized").is_unset()) {
    stage_.set_var("soundvol", 0);
    stage_.set_var("musicvol", 0);
    stage_.set_var("skiptutorial", false);
    stage_.set_var("initialized", true);
    stage_.set_var("game_type", 0);
  }
  // 5.
  stage_.set_var("escape_downed", false);
  // 6.
  sound_.rebuild_file_names();
  // 7. the sound clock, every tick from now on, in every state
  sound_.reset_pause();
  service_clip(*this, "snd_mc", 0, [this] { sound_.clock(); });
  // 8. the menu music, muted until the stored volume arrives
  stage_.fscommand("PlayLoop", std::string(kMusicFile));
  music("Music_Menu.mo3");
  stage_.fscommand("SelectFile", std::string(kMusicFile));
  stage_.fscommand("SetVolume", "0");
  // 9. the volume handshake
  stage_.fscommand("getVolumes", "");
  stage_.set_var("volumeSound", rt::Value());
  stage_.set_var("volumeMusic", rt::Value());
  install_volume_poller();
  // 10. the menus
  attach(kMenuSymbol, "menu", kStateClipDepth);
  // The host's notices, from the first menu on, over every state after it.
  if (!child("notice")) {
    auto notice = std::make_shared<Notice>(stage_);
    add_child(notice, "notice", kNoticeDepth);
  }
}

void Root::enter_game(const char* game_symbol, double game_x, double game_y) {
  stage_.cut();
  if (rt::ClipRef menu = child("menu")) menu->remove();
  if (rt::ClipRef vol = child("vol_mc")) vol->remove();
  musicstop("Music_Menu.mo3");
  stop();
  // A focus loss or an Escape the menus left unanswered belongs to the menus: the new game must
  // not open its pause menu on it.
  stage_.set_var("deactivated", false);
  stage_.set_var("escape_downed", false);
  if (rt::ClipRef game = attach(game_symbol, "game", kStateClipDepth)) {
    game->x = game_x;
    game->y = game_y;
  }
}

}  // namespace orvik::movie
