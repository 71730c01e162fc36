// Store internals shared by the store's source files: the database, the score cache and the
// names of the keys and values the game keeps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/integer_text.h"
#include "host/store.h"
#include "host/store_db.h"

namespace orvik::host {

struct ScoreRow {
  std::string name;
  std::int32_t score = 0;
};
using ScoreTable = std::array<ScoreRow, 10>;
// Adventure, Speed, Logic — indexed by the host game type.
using ScoreTables = std::array<ScoreTable, 3>;

struct Store::Impl {
  Impl(const std::string& path, bool backups) : db(path, backups) {}
  StoreDb db;
  ScoreTables scores;  // the tables as last loaded, sorted
};

inline constexpr const char* kRootKey = "";
inline constexpr const char* kPlayersKey = "Players";

inline std::string slot_key(int slot) { return "Players\\Player " + std::to_string(slot); }

// "Adventure", "Speed" or "Logic" for the game types 0 to 2; nothing for any other type.
inline std::optional<std::string> mode_suffix(int game_type) {
  static constexpr const char* kSuffixes[] = {"Adventure", "Speed", "Logic"};
  if (game_type < 0 || game_type > 2) return std::nullopt;
  return kSuffixes[game_type];
}

}  // namespace orvik::host
