// GameHost: start-up order and the wiring between movie and host.
#include "host/game_host.h"

#include "host/notices.h"
#include "host/tuning_tables.h"

namespace orvik::host {

namespace {

// Builds the running game from its parts and carries commands from the movie to the bridge and
// variables from the host back to the stage. The store's lock is taken here unless the caller
// already holds one or the store is in memory. Start-up then registers the callbacks, settles the
// language and fills in the root variables before the movie is built. A later change of language
// goes through the same speaking and notice steps again.
std::shared_ptr<StoreLock> lock_store(const GameHost::Options& options) {
  if (options.store_lock || options.store_path == ":memory:") return options.store_lock;
  return std::make_shared<StoreLock>(options.store_path);
}

}  // namespace

// Members are built in the order the header declares them, whatever the order written here. The
// lock must stay ahead of the store, and the store, window and audio ahead of the bridge that
// borrows them.
GameHost::GameHost(Options options, Display& display, const BuildMovie& build_movie)
    : options_(std::move(options)),
      lock_(lock_store(options_)),
      display_(display),
      audio_(std::make_unique<AudioEngine>(options_.audio_folders)),
      stage_(std::make_unique<rt::Stage>()),
      store_(std::make_unique<Store>(options_.store_path, Store::Options{options_.store_backups})),
      window_([this](const std::string& n, const std::string& v) { set_variable(n, v); }),
      bridge_(*store_, window_, audio_.get(), [this](const std::string& n, const std::string& v) { set_variable(n, v); },
              [this] { exit_ = true; }),
      languages_(options_.locale_folders),
      previous_catalogue_(rt::catalogue()) {
  // A failed audio start shows on the caption (and as a notice below); the game goes on silent.
  audio_->start([this](const std::string& caption) {
    if (options_.set_caption) options_.set_caption(caption);
  });
  stage_->random().seed(options_.seed);
  stage_->set_host([this](const std::string& cmd, const std::string& arg) {
    if (options_.on_command) options_.on_command(cmd, arg);
    bridge_.command(cmd, arg);
  });
  // Registered before the first-start defaults, so that a failure reported while they are written
  // already reaches the movie's variable.
  store_->on_failure([this](bool saving, StoreProblem problem) {
    set_variable(kStoreAlert, store_failure_notice(saving, problem));
  });
  store_->first_start_defaults();
  bridge_.set_language_handler([this](const std::string& choice) { choose_language(choice); });
  const std::string choice = store_->language();
  speak(choice);
  const TuningStrings tables = embedded_tuning_strings();
  set_variable(std::string(kAdventureVars), tables.adventure);
  set_variable(std::string(kEndlessVars), tables.endless);
  set_variable(std::string(kVolumeVars), tables.volume);
  set_variable(kLanguagesVar, languages_.variable());
  // A stored choice that is no longer on offer is shown as "", though the store keeps it.
  set_variable(kLanguageVar, languages_.offers(choice) ? choice : "");
  set_notices();
  if (build_movie) build_movie(*stage_);
}

// This runs before the members are destroyed, so previous_catalogue_ is still there to put back.
GameHost::~GameHost() { rt::set_catalogue(previous_catalogue_); }

void GameHost::speak(const std::string& choice) {
  language_ = languages_.resolve(choice, options_.desktop_languages);
  rt::set_catalogue(languages_.load(language_));
}

// A full-screen game hides stderr and the caption: whatever went wrong is said in the game too.
void GameHost::set_notices() {
  // The caller's notice is a function, called anew each time, so its text can follow a change of
  // language.
  const std::string saves = options_.store_notice ? options_.store_notice() : store_notice(store_->status());
  if (!saves.empty()) set_variable(kStoreNotice, saves);
  const std::string sound = sound_notice(audio_->device_open(), audio_->failed_file());
  if (!sound.empty()) set_variable(kSoundNotice, sound);
}

void GameHost::choose_language(const std::string& choice) {
  // Anything but a language on offer (or "" for the desktop's) changes nothing.
  if (!choice.empty() && !languages_.offers(choice)) return;
  // The new language must be spoken before set_notices runs, or the notices would be written again
  // in the old one.
  store_->set_language(choice);
  speak(choice);
  set_variable(kLanguageVar, choice);
  set_notices();
}

void GameHost::set_variable(const std::string& name, const std::string& value) {
  if (options_.on_variable) options_.on_variable(name, value);
  stage_->set_variable(name, value);
}

}  // namespace orvik::host
