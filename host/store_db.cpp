// StoreDb: SQLite access for the store — open, recover from a damaged file, transactions, keys
// and values, all through prepared statements with bound parameters.
#include "host/store_db.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace orvik::host {

namespace {

// A second copy of the game may hold the file for a moment; wait that long before giving up.
constexpr int kBusyTimeoutMs = 2000;

struct Table {
  const char* name;
  const char* columns;
};
constexpr Table kTables[] = {
    {"keys", "(path TEXT PRIMARY KEY COLLATE NOCASE)"},
    {"vals", "(path TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, value TEXT NOT NULL, "
             "PRIMARY KEY (path, name))"},
};

constexpr const char* kStatementText[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1 FROM keys WHERE path = ?1",
    "INSERT OR IGNORE INTO keys (path) VALUES (?1)",
    "SELECT value FROM vals WHERE path = ?1 AND name = ?2",
    ("INSERT INTO vals (path, name, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (path, name) DO UPDATE SET value = excluded.value"),
};

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Leaves the statement ready for its next use whichever way the step ended.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Runs one statement to its end; the first row's first column goes to `first` when asked.
int run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && first->empty()) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      if (text) *first = reinterpret_cast<const char*>(text);
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string column_text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? text : "";
}

// Tables of our names already in the file must be laid out as we make them (SQLite keeps each
// table's CREATE text, less "IF NOT EXISTS"): another program's table, or a layout this game
// never wrote, would fail or misread every command. Missing tables are fine; they get made.
// Returns SQLITE_FORMAT with the reason in `why` when the layout is not ours.
int check_layout(sqlite3* db, std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &stmt,
                              nullptr);
  for (const Table& table : kTables) {
    if (rc != SQLITE_OK) break;
    sqlite3_bind_text(stmt, 1, table.name, -1, SQLITE_STATIC);
    const std::string ours = std::string("CREATE TABLE ") + table.name + " " + table.columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const std::string type = column_text(stmt, 0), sql = column_text(stmt, 1);
      if (type != "table" || sql != ours) {
        *why = "not laid out as a store: " + (sql.empty() ? type : sql);
        rc = SQLITE_FORMAT;
        break;
      }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

StoreDb::StoreDb(const std::string& path) {
  std::string why;
  Opened opened = try_open(path, &why);
  if (opened == Opened::kDamaged) {
    close();
    if (!set_aside(path)) return;
    opened = try_open(path, &why);
  }
  if (opened != Opened::kOk) {
    close();
    std::fprintf(stderr, "orvik: cannot open the store %s (%s); nothing will be saved this run\n",
                 path.c_str(), why.c_str());
  }
}

StoreDb::~StoreDb() { close(); }

void StoreDb::close() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

StoreDb::Opened StoreDb::try_open(const std::string& path, std::string* why) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return Opened::kFailed;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  auto outcome = [&](int code) {
    *why = sqlite3_errmsg(db_);
    return is_damage(code) ? Opened::kDamaged : Opened::kFailed;
  };

  // SQLite reads lazily, so a file of garbage or a cut-off file only shows when pages are read;
  // the quick check reads them all once (the store is small).
  std::string check;
  rc = run(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return outcome(rc);
  if (check != "ok") {
    *why = "quick check: " + check;
    return Opened::kDamaged;
  }
  rc = check_layout(db_, why);
  if (rc == SQLITE_FORMAT) return Opened::kDamaged;
  if (rc != SQLITE_OK) return outcome(rc);
  rc = run(db_, "PRAGMA journal_mode = WAL");
  if (rc != SQLITE_OK) return outcome(rc);
  rc = run(db_, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_OK) return outcome(rc);
  for (const Table& table : kTables) {
    rc = run(db_, (std::string("CREATE TABLE IF NOT EXISTS ") + table.name + " " + table.columns).c_str());
    if (rc != SQLITE_OK) return outcome(rc);
  }
  for (int i = 0; i < kStatementCount; ++i) {
    rc = sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
    if (rc != SQLITE_OK) return outcome(rc);
  }
  return Opened::kOk;
}

// Keeps the damaged file (and any journal beside it) under a new name rather than deleting what
// may be a player's only copy of their progress.
bool StoreDb::set_aside(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  for (int k = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++k) aside = base + "-" + std::to_string(k);

  fs::rename(path, aside, ec);
  if (ec) {
    std::fprintf(stderr, "orvik: the store %s is damaged and cannot be moved aside (%s); nothing will be saved this run\n",
                 path.c_str(), ec.message().c_str());
    return false;
  }
  // A journal left beside the new file would be replayed into it, so it moves with the old one.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    if (!fs::exists(path + companion, ec)) continue;
    fs::rename(path + companion, aside + companion, ec);
    if (ec) {
      std::fprintf(stderr, "orvik: cannot move %s%s aside (%s); nothing will be saved this run\n", path.c_str(),
                   companion, ec.message().c_str());
      return false;
    }
  }
  std::fprintf(stderr, "orvik: the store %s was damaged; it is kept as %s and a fresh store was started\n",
               path.c_str(), aside.c_str());
  return true;
}

sqlite3_stmt* StoreDb::statement(Statement which) {
  if (!db_) throw Failure{"the store is not open"};
  return statements_[which];
}

void StoreDb::fail(int rc) {
  throw Failure{db_ ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc))};
}

void StoreDb::report(const std::string& why) {
  // One line is enough to explain a run where saving stopped working; repeating it per command
  // would bury everything else.
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "orvik: a store command failed and changed nothing (%s)\n", why.c_str());
}

bool StoreDb::transact(const std::function<void()>& body) {
  if (!db_) return false;
  {
    sqlite3_stmt* begin = statements_[kBegin];
    ResetOnExit reset{begin};
    if (sqlite3_step(begin) != SQLITE_DONE) {
      report(sqlite3_errmsg(db_));
      return false;
    }
  }
  auto roll_back = [&](const std::string& why) {
    if (!sqlite3_get_autocommit(db_)) {
      ResetOnExit reset{statements_[kRollback]};
      sqlite3_step(statements_[kRollback]);
    }
    report(why);
    return false;
  };
  try {
    body();
  } catch (const Failure& failure) {
    return roll_back(failure.why);
  }
  int rc;
  {
    ResetOnExit reset{statements_[kCommit]};
    rc = sqlite3_step(statements_[kCommit]);
  }
  if (rc != SQLITE_DONE) return roll_back(sqlite3_errmsg(db_));
  return true;
}

namespace {

void bind(sqlite3_stmt* stmt, int index, const std::string& text, sqlite3* db) {
  const int rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) throw StoreDb::Failure{sqlite3_errmsg(db)};
}

}  // namespace

bool StoreDb::has_key(const std::string& path) {
  sqlite3_stmt* stmt = statement(kHasKey);
  ResetOnExit reset{stmt};
  bind(stmt, 1, path, db_);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(rc);
}

void StoreDb::create_key(const std::string& path) {
  if (has_key(path)) return;
  sqlite3_stmt* stmt = statement(kAddKey);
  // Every prefix ending before a backslash is a parent, down to the root "".
  auto add = [&](const std::string& key) {
    ResetOnExit reset{stmt};
    bind(stmt, 1, key, db_);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) fail(rc);
  };
  add("");
  for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) add(path.substr(0, at));
  if (!path.empty()) add(path);
}

std::optional<std::string> StoreDb::value(const std::string& path, const std::string& name) {
  sqlite3_stmt* stmt = statement(kGetValue);
  ResetOnExit reset{stmt};
  bind(stmt, 1, path, db_);
  bind(stmt, 2, name, db_);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(rc);
  // Everything the game writes is text; anything else was put there by another hand, and the
  // command refuses to guess what it means.
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) throw Failure{"value " + name + " under " + path + " is not text"};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  const int bytes = sqlite3_column_bytes(stmt, 0);
  return std::string(text ? text : "", static_cast<std::size_t>(bytes));
}

void StoreDb::set_value(const std::string& path, const std::string& name, const std::string& value) {
  sqlite3_stmt* stmt = statement(kSetValue);
  ResetOnExit reset{stmt};
  bind(stmt, 1, path, db_);
  bind(stmt, 2, name, db_);
  bind(stmt, 3, value, db_);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) fail(rc);
}

}  // namespace orvik::host
