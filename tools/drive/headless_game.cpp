// HeadlessGame: the host without a window, a temporary store, and the shell's input path.
#include "tools/drive/headless_game.h"

#include <stdlib.h>

#include <stdexcept>

#include "art/art_files.h"
#include "host/data_folder.h"
#include "host/key_input.h"

namespace orvik::drive {
namespace {

namespace fs = std::filesystem;

// Sets up a game host without a window and turns a caller's steps into host calls and stage input.
// The constructor settles the store path before it builds the host, which takes the path in its
// options. Pointer moves, the left button and typed text are pushed to the stage, while keys, the
// right button and focus go through the host. Losing the focus stops both the keys and the key
// poll in tick().
fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "orvik-drive-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
  // buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the store");
  return pattern;
}

}  // namespace

HeadlessGame::HeadlessGame(Options options, const host::GameHost::BuildMovie& build_movie)
    : art_(art::art_files()), renderer_(art_) {
  host::GameHost::Options ho;
  store_path_ = options.store_path;
  if (options.user_store) {
    // The player's store wins over a given store_path, and temp_dir_ stays empty, so the
    // destructor deletes nothing.
    store_path_ = host::user_store_path(&ho.store_notice);
  } else if (store_path_.empty()) {
    temp_dir_ = make_temp_dir();
    store_path_ = (temp_dir_ / "store.sqlite").string();
  }
  // The real audio engine, on SDL's silent driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ho.store_path = store_path_;
  ho.seed = options.seed;
  ho.on_command = std::move(options.on_command);
  ho.on_variable = std::move(options.on_variable);
  if (!options.locale_folders.empty()) ho.locale_folders = std::move(options.locale_folders);
  // An empty list still counts as given and replaces the host's default; only an absent one leaves
  // it.
  if (options.desktop_languages) ho.desktop_languages = std::move(*options.desktop_languages);
  host_ = std::make_unique<host::GameHost>(std::move(ho), display_, [&](rt::Stage& stage) {
    renderer_.provide_art_bounds(stage);
    if (build_movie) build_movie(stage);
  });
}

HeadlessGame::~HeadlessGame() {
  // The host goes before its folder, so that the store is no longer in use when the files are
  // removed.
  host_.reset();
  if (!temp_dir_.empty()) {
    std::error_code ec;
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    fs::remove_all(temp_dir_, ec);
  }
}

void HeadlessGame::tick() {
  // A key released by now: the poll sees only the press kept since the last one.
  if (focused_) host_->window().key_poll(false);
  host_->stage().tick();
  host_->window().timer_tick(display_);
}

void HeadlessGame::move(double x, double y) {
  pointer_ = {x, y};
  stage().push_input(rt::InputEvent::move(x, y));
}

// A press or release carries no place of its own: it lands where the last move() left the pointer.
void HeadlessGame::button(bool down) {
  stage().push_input(down ? rt::InputEvent::down(pointer_.x, pointer_.y) : rt::InputEvent::up(pointer_.x, pointer_.y));
}

void HeadlessGame::right_button(bool down) { host_->window().right_button(down); }

void HeadlessGame::escape() { key(rt::KeyEvent{rt::Key::Escape, 0}); }

void HeadlessGame::key(const rt::KeyEvent& k) {
  key_down(k);
  key_up(k);
}

void HeadlessGame::key_down(const rt::KeyEvent& k) {
  if (focused_) host::key_input(*host_, k, true);  // without the focus no key reaches the game
}

void HeadlessGame::key_up(const rt::KeyEvent& k) {
  if (focused_) host::key_input(*host_, k, false);
}

void HeadlessGame::type(const std::string& text) { stage().push_input(rt::InputEvent::typed(text)); }

void HeadlessGame::focus(bool gained) {
  focused_ = gained;
  if (gained) {
    host_->window().focus_gained();
  } else {
    host_->window().focus_lost(display_);
  }
}

}  // namespace orvik::drive
