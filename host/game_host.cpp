// GameHost: start-up order and the wiring between movie and host.
#include "host/game_host.h"

#include "host/tuning_tables.h"

namespace orvik::host {

GameHost::GameHost(Options options, Display& display, const BuildMovie& build_movie)
    : options_(std::move(options)),
      display_(display),
      audio_(std::make_unique<AudioEngine>(options_.audio_folders)),
      stage_(std::make_unique<rt::Stage>()),
      store_(std::make_unique<Store>(options_.store_path)),
      window_([this](const std::string& n, const std::string& v) { set_variable(n, v); }),
      bridge_(*store_, window_, audio_.get(), [this](const std::string& n, const std::string& v) { set_variable(n, v); },
              [this] { exit_ = true; }) {
  // A failed audio start only shows on the caption; the game goes on silent.
  audio_->start([this](const std::string& caption) {
    if (options_.set_caption) options_.set_caption(caption);
  });
  stage_->random().seed(options_.seed);
  stage_->set_host([this](const std::string& cmd, const std::string& arg) {
    if (options_.on_command) options_.on_command(cmd, arg);
    bridge_.command(cmd, arg);
  });
  store_->first_start_defaults();
  const TuningStrings tables = embedded_tuning_strings();
  set_variable(std::string(kAdventureVars), tables.adventure);
  set_variable(std::string(kEndlessVars), tables.endless);
  set_variable(std::string(kVolumeVars), tables.volume);
  if (build_movie) build_movie(*stage_);
}

GameHost::~GameHost() = default;

void GameHost::set_variable(const std::string& name, const std::string& value) {
  if (options_.on_variable) options_.on_variable(name, value);
  stage_->set_variable(name, value);
}

}  // namespace orvik::host
