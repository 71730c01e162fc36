// RawDb: a store file as another program sees it, for planting rows the game would not write and
// for looking at everything at once.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace orvik::test {

class RawDb {
 public:
  explicit RawDb(const std::string& path, int busy_ms = 2000) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    sqlite3_busy_timeout(db_, busy_ms);
  }
  ~RawDb() { sqlite3_close(db_); }

  // Runs one statement with text parameters; returns the SQLite result code of the last step.
  int run(const std::string& sql, const std::vector<std::string>& params = {}, std::string* first = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (std::size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (first) *first += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + std::string("\n");
    }
    sqlite3_finalize(stmt);
    return rc;
  }
  void exec(const std::string& sql, const std::vector<std::string>& params = {}) {
    EXPECT_EQ(run(sql, params), SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
  }
  std::string query(const std::string& sql, const std::vector<std::string>& params = {}) {
    std::string rows;
    EXPECT_EQ(run(sql, params, &rows), SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
    return rows;
  }
  // Writes a value the way an older copy or a hand edit might have, key included.
  void plant(const std::string& key, const std::string& name, const std::string& value) {
    exec("INSERT OR IGNORE INTO keys (path) VALUES (?1)", {key});
    exec("INSERT OR REPLACE INTO vals (path, name, value) VALUES (?1, ?2, ?3)", {key, name, value});
  }
  void plant_key(const std::string& key) { exec("INSERT OR IGNORE INTO keys (path) VALUES (?1)", {key}); }
  // Every key and value, so "changed nothing" can be checked as a whole.
  std::string dump() {
    return query("SELECT 'key ' || path FROM keys ORDER BY path") +
           query("SELECT path || ' / ' || name || ' = ' || value FROM vals ORDER BY path, name");
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace orvik::test
