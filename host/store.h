// Store: everything the game remembers between runs — volumes, players and their saved games,
// the three high-score tables — in one SQLite file laid out like a registry tree of keys and
// named text values (names matched without regard to case). Each operation is one transaction;
// nothing stays open between operations.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/store_status.h"

namespace orvik::host {

// The root variables an operation answers with, in the order they are set.
using Reply = std::vector<std::pair<std::string, std::string>>;

class Store {
 public:
  struct Options {
    // Keep backups in "backups/" beside the file: a copy of every store that opened cleanly and
    // of what a run saved, the newest few kept; a damaged file is replaced by the newest good one.
    bool backups = false;
  };

  // Opens the database at `path` (":memory:" for one held in memory), creating it when missing.
  // A file that is not a readable database, or whose tables are not laid out as the store's, is
  // renamed aside to "<path>.damaged-<time>" and the newest good backup (with `backups`) or a
  // fresh store takes its place. A file that cannot be used at all (a folder in its place, no
  // write access, a full disk, another program's lock) leaves the run on a store in memory,
  // holding a copy of the file's contents when it can still be read. `status` says which; stderr
  // says why.
  explicit Store(const std::string& path) : Store(path, Options{}) {}
  Store(const std::string& path, Options options);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool open() const;
  const StoreStatus& status() const;
  // Called after every command that failed: whether it was saving something, and why.
  void on_failure(std::function<void(bool saving, StoreProblem)> handler);
  // What `PRAGMA <name>` answers on the store's own connection.
  std::string setting(const std::string& name) const;

  // First start: when the root key does not exist, create it with "Sound Volume" and
  // "Music Volume" = "100". When it exists nothing is written.
  void first_start_defaults();

  // The store commands. Each takes the command's argument text.
  Reply set_game_type(const std::string& arg);
  Reply set_player(const std::string& arg);
  Reply set_last_player(const std::string& arg);
  Reply get_last_player(const std::string& arg);
  Reply get_players(const std::string& arg);
  Reply new_player(const std::string& arg);
  Reply delete_player(const std::string& arg);
  Reply set_level(const std::string& arg);
  Reply set_time(const std::string& arg);
  Reply set_bombs(const std::string& arg);
  Reply set_cages(const std::string& arg);
  Reply set_game_score(const std::string& arg);
  Reply save_adv_score(const std::string& arg);
  Reply save_endl_score(const std::string& arg);
  Reply save_puzz_score(const std::string& arg);
  Reply get_level(const std::string& arg);
  Reply get_time(const std::string& arg);
  Reply get_bombs(const std::string& arg);
  Reply get_cages(const std::string& arg);
  Reply get_game_score(const std::string& arg);
  Reply get_pl_scores(const std::string& arg);
  Reply get_high_score(const std::string& arg);
  Reply save_score(const std::string& arg);
  Reply set_sound_volume(const std::string& arg);
  Reply set_music_volume(const std::string& arg);
  Reply get_volumes(const std::string& arg);

  // The player's language ("Language" in the root key; "" or absent: the desktop's). The host's
  // own setting, written through its `setLanguage` command.
  void set_language(const std::string& code);
  std::string language() const;

  // In-memory state, for tests and the driver.
  const std::string& current_player() const { return current_player_; }
  int game_type() const { return game_type_; }

  // Low-level access by key path below the root ("" is the root key, parts joined by "\").
  // Used by tests; returns false when the key or value is absent.
  bool read_value(const std::string& key, const std::string& name, std::string* value) const;
  bool key_exists(const std::string& key) const;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
  std::string current_player_;
  int game_type_ = 0;
  int highest_slot_ = 0;  // as the last player listing found it
};

}  // namespace orvik::host
