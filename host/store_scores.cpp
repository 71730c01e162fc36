// Store: the three high-score tables — loading with default rows, the stable sort and saving a
// new score.
#include <utility>

#include "host/store.h"
#include "host/store_impl.h"

namespace orvik::host {

namespace {

constexpr const char* kTableKeys[] = {"High Score\\Adventure Game", "High Score\\Speed Game",
                                      "High Score\\Logic Game"};
constexpr int kRows = 10;

std::string row_key(int table, int row) { return std::string(kTableKeys[table]) + "\\" + std::to_string(row); }

// Row r of a fresh table: "Bug1" 5000 down to "Bug10" 500.
ScoreRow default_row(int row) { return {"Bug" + std::to_string(row + 1), 5000 - 500 * row}; }

// Bubble sort, highest first. Only strictly greater scores move up, so a new score equal to an
// old one ends below it.
void sort_table(ScoreTable& table) {
  for (int pass = 0; pass < kRows - 1; ++pass) {
    bool swapped = false;
    for (int i = 0; i + 1 < kRows; ++i) {
      if (table[i + 1].score > table[i].score) {
        std::swap(table[i], table[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

// Reads all three tables into `tables` (sorted), creating missing rows with their defaults, and
// returns the `hisco` text in stored row order. A stored score that is not a number fails the
// whole command.
std::string load_scores(StoreDb& db, ScoreTables& tables) {
  if (!db.has_key(kTableKeys[0])) {
    db.create_key(kRootKey);
    db.create_key("High Score");
    for (const char* key : kTableKeys) db.create_key(key);
  }
  std::string text;
  for (int t = 0; t < 3; ++t) {
    for (int r = 0; r < kRows; ++r) {
      const std::string key = row_key(t, r);
      ScoreRow row;
      if (db.has_key(key)) {
        row.name = db.value(key, "name").value_or("");
        const std::string score = db.value(key, "score").value_or("");
        if (!score.empty()) {
          const auto parsed = integer_text(score);
          if (!parsed) throw StoreDb::Failure{"score under " + key + " is not a number: " + score, StoreProblem::kBadData};
          row.score = *parsed;
        }
      } else {
        row = default_row(r);
        db.create_key(key);
        db.set_value(key, "name", row.name);
        db.set_value(key, "score", std::to_string(row.score));
      }
      text += row.name;
      text += ',';
      text += std::to_string(row.score);
      if (r < kRows - 1) text += ';';
      else if (t < 2) text += '|';
      tables[t][r] = std::move(row);
    }
  }
  for (ScoreTable& table : tables) sort_table(table);
  return text;
}

}  // namespace

Reply Store::get_high_score(const std::string&) {
  StoreDb& db = impl_->db;
  ScoreTables loaded;
  std::string text;
  if (!db.transact(StoreDb::Access::kRead, [&] { text = load_scores(db, loaded); })) return {};
  impl_->scores = std::move(loaded);
  return {{"hisco", text}};
}

Reply Store::save_score(const std::string& arg) {
  const auto score = integer_text(arg);
  if (!score) return {};
  StoreDb& db = impl_->db;
  ScoreTables loaded;
  const bool ok = db.transact(StoreDb::Access::kWrite, [&] {
    load_scores(db, loaded);
    // An unknown game type has no table; the rows loading created stay.
    if (!mode_suffix(game_type_)) return;
    ScoreTable& table = loaded[game_type_];
    if (*score > table[kRows - 1].score) table[kRows - 1] = {current_player_, *score};
    sort_table(table);
    // The table goes back even when the score did not qualify: that stores it sorted.
    for (int r = 0; r < kRows; ++r) {
      const std::string key = row_key(game_type_, r);
      if (!db.has_key(key)) continue;
      db.set_value(key, "name", table[r].name);
      db.set_value(key, "score", std::to_string(table[r].score));
    }
  });
  if (ok) impl_->scores = std::move(loaded);
  return {};
}

}  // namespace orvik::host
