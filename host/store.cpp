// Store: the player list, the per-player progress values and the volumes (high scores live in
// store_scores.cpp).
#include "host/store.h"

#include <algorithm>

#include "host/store_impl.h"

namespace orvik::host {

namespace {

constexpr auto kRead = StoreDb::Access::kRead;
constexpr auto kWrite = StoreDb::Access::kWrite;

// A separator inside a name would split it in the `players` and `hisco` replies.
constexpr const char* kNameSeparators = ",;|";
constexpr const char* kDeletedMark = "deleted";

// Whether a slot holds the deletion mark. A name the game cannot read (not text) counts as a
// player: only a slot known to be free may be written over.
bool is_deleted(StoreDb& db, int slot) {
  try {
    return db.value(slot_key(slot), "Name").value_or("") == kDeletedMark;
  } catch (const StoreDb::Failure&) {
    return false;
  }
}

// The highest slot whose "Name" is exactly `name`, or 0 when no record has it.
int find_record(StoreDb& db, const std::string& name) {
  int found = 0;
  for (int slot = 1; db.has_key(slot_key(slot)); ++slot) {
    if (db.value(slot_key(slot), "Name").value_or("") == name) found = slot;
  }
  return found;
}

// Writes `arg` as a value of the current player's record, as the text it is (a saved time bar
// carries a fraction). Per-mode values need a valid game type.
Reply write_player_value(StoreDb& db, const std::string& player, int game_type, const std::string& base,
                         bool per_mode, const std::string& arg) {
  db.transact(kWrite, [&] {
    const int slot = find_record(db, player);
    if (slot == 0) return;
    std::string name = base;
    if (per_mode) {
      const auto suffix = mode_suffix(game_type);
      if (!suffix) return;
      name += *suffix;
    }
    db.set_value(slot_key(slot), name, arg);
  });
  return {};
}

// Replies with the per-mode value `base` of `player`'s record; "" when there is no record, the
// value is absent or the store fails. A record with an unknown game type stops without reply.
Reply read_player_value(StoreDb& db, const std::string& player, int game_type, const std::string& base,
                        const char* reply_name) {
  std::string result;
  bool stopped = false;
  const bool ok = db.transact(kRead, [&] {
    const int slot = find_record(db, player);
    if (slot == 0) return;
    const auto suffix = mode_suffix(game_type);
    if (!suffix) {
      stopped = true;
      return;
    }
    result = db.value(slot_key(slot), base + *suffix).value_or("");
  });
  if (stopped) return {};
  if (!ok) result.clear();
  return {{reply_name, result}};
}

// A setting in the root key: the volumes and the language.
Reply write_setting(StoreDb& db, const char* name, const std::string& arg) {
  db.transact(kWrite, [&] {
    db.create_key(kRootKey);
    db.set_value(kRootKey, name, arg);
  });
  return {};
}

}  // namespace

Store::Store(const std::string& path, Options options) : impl_(new Impl(path, options.backups)) {}

Store::~Store() { delete impl_; }

bool Store::open() const { return impl_->db.open(); }

const StoreStatus& Store::status() const { return impl_->db.status(); }

void Store::on_failure(std::function<void(bool saving, StoreProblem)> handler) {
  impl_->db.on_failure([handler = std::move(handler)](StoreDb::Access access, StoreProblem problem) {
    if (handler) handler(access == StoreDb::Access::kWrite, problem);
  });
}

std::string Store::setting(const std::string& name) const { return impl_->db.setting(name); }

void Store::first_start_defaults() {
  StoreDb& db = impl_->db;
  db.transact(kWrite, [&] {
    if (db.has_key(kRootKey)) return;
    db.create_key(kRootKey);
    db.set_value(kRootKey, "Sound Volume", "100");
    db.set_value(kRootKey, "Music Volume", "100");
  });
}

Reply Store::set_game_type(const std::string& arg) {
  // Any integer is kept; the commands that need the mode check it when they get there.
  if (const auto type = integer_text(arg)) game_type_ = *type;
  return {};
}

Reply Store::set_player(const std::string& arg) {
  current_player_ = arg;
  return {};
}

Reply Store::set_last_player(const std::string& arg) {
  StoreDb& db = impl_->db;
  const bool ok = db.transact(kWrite, [&] {
    db.create_key(kPlayersKey);
    db.set_value(kPlayersKey, "Last player", arg);
  });
  if (ok) current_player_ = arg;
  return {};
}

Reply Store::get_last_player(const std::string&) {
  StoreDb& db = impl_->db;
  std::string value;
  const bool ok = db.transact(kRead, [&] {
    db.create_key(kPlayersKey);
    value = db.value(kPlayersKey, "Last Player").value_or("");
  });
  if (!ok || value.empty()) value = "undefined";
  current_player_ = value;
  return {{"last_player", value}};
}

Reply Store::get_players(const std::string&) {
  StoreDb& db = impl_->db;
  std::string reply;
  std::optional<std::string> last_player;
  int highest = 0;
  const bool ok = db.transact(kRead, [&] {
    if (!db.has_key(kPlayersKey)) return;
    last_player = db.value(kPlayersKey, "Last player").value_or("");
    reply = *last_player;
    for (int slot = 1; db.has_key(slot_key(slot)); ++slot) {
      const std::string name = db.value(slot_key(slot), "Name").value_or("");
      if (name == kDeletedMark) continue;
      reply += ',';
      reply += name;
      highest = slot;
    }
  });
  // A store that cannot be read answers like one without a player list.
  if (!ok) {
    reply.clear();
    last_player.reset();
    highest = 0;
  }
  highest_slot_ = highest;
  if (last_player) current_player_ = *last_player;
  return {{"players", reply}};
}

Reply Store::new_player(const std::string& arg) {
  if (arg.find_first_of(kNameSeparators) != std::string::npos) return {};
  StoreDb& db = impl_->db;
  const bool ok = db.transact(kWrite, [&] {
    // The slot after the highest live player, found in this same transaction: a listing that
    // failed or is out of date must never make a new player overwrite an existing one. A
    // listing that saw a later slot (since deleted) still counts, and a deleted player's slot
    // after the highest live one is reused, keeping whatever values the new ones do not overwrite.
    int slots = 0, highest_live = 0;
    for (int slot = 1; db.has_key(slot_key(slot)); ++slot) {
      slots = slot;
      if (!is_deleted(db, slot)) highest_live = slot;
    }
    const std::string slot = slot_key(std::min(std::max(highest_slot_, highest_live), slots) + 1);
    db.create_key(kPlayersKey);
    db.set_value(kPlayersKey, "Last player", arg);
    db.create_key(slot);
    db.set_value(slot, "Name", arg);
    db.set_value(slot, "LevelAdventure", "1");
    db.set_value(slot, "LevelSpeed", "1");
    db.set_value(slot, "LevelLogic", "1");
    db.set_value(slot, "TimeAdventure", "96");
    db.set_value(slot, "ScoreAdventure", "0");
    db.set_value(slot, "AdvScore", "0");
    db.set_value(slot, "EndlScore", "0");
    db.set_value(slot, "PuzzScore", "0");
  });
  if (ok) current_player_ = arg;
  return {};
}

Reply Store::delete_player(const std::string& arg) {
  StoreDb& db = impl_->db;
  std::optional<std::string> last_player;
  const bool ok = db.transact(kWrite, [&] {
    if (!db.has_key(kPlayersKey)) return;
    last_player = db.value(kPlayersKey, "Last player").value_or("");
    for (int slot = 1; db.has_key(slot_key(slot)); ++slot) {
      if (db.value(slot_key(slot), "Name").value_or("") == arg) db.set_value(slot_key(slot), "name", kDeletedMark);
    }
  });
  if (ok && last_player) current_player_ = *last_player;
  return {};
}

Reply Store::set_level(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "Level", true, arg);
}
Reply Store::set_time(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "Time", true, arg);
}
Reply Store::set_bombs(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "Bombs", true, arg);
}
Reply Store::set_cages(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "Cages", true, arg);
}
Reply Store::set_game_score(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "Score", true, arg);
}
Reply Store::save_adv_score(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "AdvScore", false, arg);
}
Reply Store::save_endl_score(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "EndlScore", false, arg);
}
Reply Store::save_puzz_score(const std::string& arg) {
  return write_player_value(impl_->db, current_player_, game_type_, "PuzzScore", false, arg);
}

Reply Store::get_level(const std::string& arg) {
  return read_player_value(impl_->db, arg, game_type_, "Level", "last_lev");
}
Reply Store::get_time(const std::string& arg) {
  return read_player_value(impl_->db, arg, game_type_, "Time", "last_time");
}
Reply Store::get_bombs(const std::string& arg) {
  return read_player_value(impl_->db, arg, game_type_, "Bombs", "last_bombs");
}
Reply Store::get_cages(const std::string& arg) {
  return read_player_value(impl_->db, arg, game_type_, "Cages", "last_cages");
}
Reply Store::get_game_score(const std::string& arg) {
  return read_player_value(impl_->db, arg, game_type_, "Score", "last_score");
}

Reply Store::get_pl_scores(const std::string& arg) {
  StoreDb& db = impl_->db;
  bool found = false;
  std::string adventure, endless, logic;
  const bool ok = db.transact(kRead, [&] {
    const int slot = find_record(db, arg);
    if (slot == 0) return;
    found = true;
    adventure = db.value(slot_key(slot), "AdvScore").value_or("");
    endless = db.value(slot_key(slot), "EndlScore").value_or("");
    logic = db.value(slot_key(slot), "PuzzScore").value_or("");
  });
  if (!ok || !found) return {};
  return {{"adv_score", adventure}, {"endl_score", endless}, {"puzz_score", logic}};
}

Reply Store::set_sound_volume(const std::string& arg) { return write_setting(impl_->db, "Sound Volume", arg); }
Reply Store::set_music_volume(const std::string& arg) { return write_setting(impl_->db, "Music Volume", arg); }

Reply Store::get_volumes(const std::string&) {
  StoreDb& db = impl_->db;
  std::string sound, music;
  const bool ok = db.transact(kRead, [&] {
    db.create_key(kRootKey);
    sound = db.value(kRootKey, "Sound Volume").value_or("");
    music = db.value(kRootKey, "Music Volume").value_or("");
  });
  // Full volume is the safe guess when nothing usable is stored.
  if (!ok || sound.empty()) sound = "100";
  if (!ok || music.empty()) music = "100";
  return {{"volumeSound", sound}, {"volumeMusic", music}};
}

void Store::set_language(const std::string& code) { write_setting(impl_->db, "Language", code); }

std::string Store::language() const {
  StoreDb& db = impl_->db;
  std::string code;
  db.transact(kRead, [&] {
    if (db.has_key(kRootKey)) code = db.value(kRootKey, "Language").value_or("");
  });
  return code;
}

bool Store::read_value(const std::string& key, const std::string& name, std::string* value) const {
  try {
    if (!impl_->db.has_key(key)) return false;
    const auto found = impl_->db.value(key, name);
    if (!found) return false;
    if (value) *value = *found;
    return true;
  } catch (const StoreDb::Failure&) {
    return false;
  }
}

bool Store::key_exists(const std::string& key) const {
  try {
    return impl_->db.has_key(key);
  } catch (const StoreDb::Failure&) {
    return false;
  }
}

}  // namespace orvik::host
