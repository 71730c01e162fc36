// StoreDb: SQLite access for the store — open, recover from a damaged or unusable file,
// transactions, keys and values, all through prepared statements with bound parameters.
#include "host/store_db.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/store_files.h"
#include "host/store_layout.h"

namespace orvik::host {

namespace {

// At start another program may hold the file for a moment (a backup tool, a second look with
// sqlite3): wait that long before playing without saving.
constexpr int kOpenWaitMs = 2000;
// While playing, a write waits this long for someone else's lock: a frame or two, never a
// freeze. Reads in WAL mode never wait for a writer at all.
constexpr int kWriteWaitMs = 100;

constexpr const char* kStatementText[] = {
    "BEGIN",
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

// What a failed SQLite call means for the player. The system's own error says most.
StoreProblem problem_of(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL: return StoreProblem::kDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreProblem::kBusy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return StoreProblem::kNoAccess;
    default: break;
  }
  const int error = db ? sqlite3_system_errno(db) : 0;
  if (error != 0) return problem_of_errno(error);
  return (rc & 0xff) == SQLITE_CANTOPEN ? StoreProblem::kNoAccess : StoreProblem::kFailed;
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

// The file holds something (a new store is not worth a backup yet).
bool has_contents(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// A file name as an SQLite URI path ("%", "?" and "#" escaped).
std::string uri_path(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

StoreDb::StoreDb(const std::string& path, bool backups) : backups_(backups) {
  status_.path = path;
  if (path == ":memory:") {
    open_in_memory("");
    status_.state = StoreStatus::State::kMemory;
    return;
  }
  const bool existed = has_contents(path);
  std::string why;
  StoreProblem problem = StoreProblem::kNone;
  switch (try_open(path, &why, &problem)) {
    case Opened::kOk:
      // A copy of every store that opened cleanly, unless the newest backup already holds it.
      if (backups_ && existed && !backup_holds(db_, path)) make_backup(db_, path);
      return;
    case Opened::kDamaged:
      close();
      restore_or_start_fresh(path, why);
      return;
    case Opened::kFailed:
      close();
      std::fprintf(stderr, "orvik: cannot use the store %s (%s); this run plays without saving\n", path.c_str(),
                   why.c_str());
      status_.state = StoreStatus::State::kMemory;
      status_.problem = problem;
      open_in_memory(path);
      return;
  }
}

StoreDb::~StoreDb() {
  if (db_ && status_.state != StoreStatus::State::kMemory) {
    // The journal goes back into the file, so the file alone is complete after the game.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (backups_ && !backup_holds(db_, status_.path)) {
      std::string check;
      if (run(db_, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok") make_backup(db_, status_.path);
    }
  }
  close();
}

void StoreDb::close() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

StoreDb::Opened StoreDb::try_open(const std::string& path, std::string* why, StoreProblem* problem) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](int code) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (const int error = db_ ? sqlite3_system_errno(db_) : 0) *why += std::string(": ") + std::strerror(error);
    if (is_damage(code)) return Opened::kDamaged;
    *problem = problem_of(db_, code);
    return Opened::kFailed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);

  // SQLite reads lazily, so a file of garbage or a cut-off file only shows when pages are read;
  // the quick check reads them all once (the store is small).
  std::string check;
  rc = run(db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    *why = "quick check: " + check;
    return Opened::kDamaged;
  }
  rc = check_layout(db_, why);
  if (rc == SQLITE_FORMAT) return Opened::kDamaged;
  if (rc != SQLITE_OK) return failed(rc);
  // A file SQLite could only open for reading (no write permission on it).
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *why = "the file is read-only";
    *problem = StoreProblem::kNoAccess;
    return Opened::kFailed;
  }
  // One fsync per commit, and readers that never wait for a writer.
  if ((rc = run(db_, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return failed(rc);
  if ((rc = run(db_, "PRAGMA synchronous = FULL")) != SQLITE_OK) return failed(rc);
  for (const char* create : kCreateTables) {
    if ((rc = run(db_, create)) != SQLITE_OK) return failed(rc);
  }
  if (!prepare(why)) return failed(sqlite3_errcode(db_));
  // A store that can be read but not written would lose every save of the run without a word:
  // write once now (the same user version back, a real commit) so a full disk, a read-only
  // folder or someone else's lock shows before the player starts.
  std::string version;
  if ((rc = run(db_, "PRAGMA user_version", &version)) != SQLITE_OK) return failed(rc);
  if ((rc = run(db_, "BEGIN IMMEDIATE")) != SQLITE_OK) return failed(rc);
  rc = run(db_, ("PRAGMA user_version = " + std::to_string(std::stoll(version.empty() ? "0" : version))).c_str());
  if (rc == SQLITE_OK) rc = run(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    const Opened result = failed(rc);
    run(db_, "ROLLBACK");
    return result;
  }
  // Whatever a killed run left in the journal goes into the file now.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kWriteWaitMs);
  return Opened::kOk;
}

bool StoreDb::prepare(std::string* why) {
  for (int i = 0; i < kStatementCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
        SQLITE_OK) {
      *why = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// The run goes on in memory. When the file can still be read, its players and scores come along,
// so nobody meets an empty game only because the disk is full or the folder read-only.
void StoreDb::open_in_memory(const std::string& copy_from) {
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    close();
    std::fprintf(stderr, "orvik: cannot even hold a store in memory; nothing will be kept\n");
    return;
  }
  sqlite3_extended_result_codes(db_, 1);
  if (!copy_from.empty()) {
    // A WAL file in a read-only folder cannot be opened normally (SQLite needs its -shm file);
    // "immutable" reads the file as it lies, which after the game's checkpoints is all of it.
    for (const std::string& source : {copy_from, "file:" + uri_path(copy_from) + "?immutable=1"}) {
      sqlite3* from = nullptr;
      bool done = false;
      if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        std::string check, why;
        if (run(from, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok" &&
            check_layout(from, &why) == SQLITE_OK) {
          if (sqlite3_backup* copy = sqlite3_backup_init(db_, "main", from, "main")) {
            done = sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            sqlite3_backup_finish(copy);
          }
        }
      }
      sqlite3_close(from);
      if (done) {
        status_.copied = true;
        break;
      }
    }
  }
  std::string why;
  for (const char* create : kCreateTables) run(db_, create);
  if (!prepare(&why)) {
    close();
    std::fprintf(stderr, "orvik: cannot even hold a store in memory (%s); nothing will be kept\n", why.c_str());
  }
}

void StoreDb::restore_or_start_fresh(const std::string& path, const std::string& damage) {
  StoreProblem problem = StoreProblem::kFailed;
  status_.aside = set_aside(path, &problem);
  if (status_.aside.empty()) {
    status_.state = StoreStatus::State::kMemory;
    status_.problem = problem;
    open_in_memory("");
    return;
  }
  std::string why;
  if (backups_) {
    for (const Backup& backup : list_backups(path)) {
      if (!backup_is_good(backup.path)) {
        std::fprintf(stderr, "orvik: the backup %s is damaged too; trying an older one\n", backup.path.c_str());
        continue;
      }
      if (!install_backup(backup.path, path, &why)) {
        std::fprintf(stderr, "orvik: cannot restore the backup %s (%s)\n", backup.path.c_str(), why.c_str());
        break;
      }
      if (try_open(path, &why, &problem) == Opened::kOk) {
        status_.state = StoreStatus::State::kRestored;
        status_.backup = backup.path;
        status_.backup_time = backup.made;
        std::fprintf(stderr, "orvik: the store %s was damaged (%s); it is kept as %s and the backup %s took its place\n",
                     path.c_str(), damage.c_str(), status_.aside.c_str(), backup.path.c_str());
        return;
      }
      close();
      std::error_code ec;
      std::filesystem::remove(path, ec);
      break;
    }
  }
  if (try_open(path, &why, &problem) == Opened::kOk) {
    status_.state = StoreStatus::State::kFresh;
    std::fprintf(stderr, "orvik: the store %s was damaged (%s); it is kept as %s and a fresh store was started\n",
                 path.c_str(), damage.c_str(), status_.aside.c_str());
    return;
  }
  close();
  std::fprintf(stderr, "orvik: cannot start a fresh store %s (%s); this run plays without saving\n", path.c_str(),
               why.c_str());
  status_.state = StoreStatus::State::kMemory;
  status_.problem = problem;
  open_in_memory("");
}

sqlite3_stmt* StoreDb::statement(Statement which) {
  if (!db_) throw Failure{"the store is not open"};
  return statements_[which];
}

void StoreDb::fail(int rc) {
  throw Failure{db_ ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc)), problem_of(db_, rc)};
}

void StoreDb::report(Access access, const Failure& failure) {
  // One line per kind of trouble explains a run where saving stopped working; a line per
  // command would bury everything else.
  if (reported_ != failure.problem) {
    reported_ = failure.problem;
    std::fprintf(stderr, "orvik: a store command failed and changed nothing (%s)\n", failure.why.c_str());
  }
  if (on_failure_) on_failure_(access, failure.problem);
}

bool StoreDb::transact(Access access, const std::function<void()>& body) {
  if (!db_) {
    report(access, Failure{"the store is not open"});
    return false;
  }
  const bool write = access == Access::kWrite;
  {
    sqlite3_stmt* begin = statements_[write ? kBeginImmediate : kBegin];
    ResetOnExit reset{begin};
    // After a write found the file locked, the next ones try once and give up rather than each
    // holding the window still.
    if (write && impatient_) sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_step(begin);
    if (write && impatient_) sqlite3_busy_timeout(db_, kWriteWaitMs);
    if (rc != SQLITE_DONE) {
      if (write) impatient_ = (rc & 0xff) == SQLITE_BUSY;
      report(access, Failure{sqlite3_errmsg(db_), problem_of(db_, rc)});
      return false;
    }
  }
  auto roll_back = [&](const Failure& failure) {
    if (!sqlite3_get_autocommit(db_)) {
      ResetOnExit reset{statements_[kRollback]};
      sqlite3_step(statements_[kRollback]);
    }
    report(access, failure);
    return false;
  };
  const sqlite3_int64 changes = sqlite3_total_changes64(db_);
  try {
    body();
  } catch (const Failure& failure) {
    return roll_back(failure);
  }
  int rc;
  {
    ResetOnExit reset{statements_[kCommit]};
    rc = sqlite3_step(statements_[kCommit]);
  }
  if (rc != SQLITE_DONE) return roll_back(Failure{sqlite3_errmsg(db_), problem_of(db_, rc)});
  if (write) impatient_ = false;
  // Every change goes from the journal into the file at once: the file alone always holds every
  // finished save, whatever is copied or restored by hand.
  if (sqlite3_total_changes64(db_) != changes) {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  return true;
}

std::string StoreDb::setting(const std::string& name) {
  std::string value;
  if (db_) run(db_, ("PRAGMA " + name).c_str(), &value);
  return value;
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
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
    throw Failure{"value " + name + " under " + path + " is not text", StoreProblem::kBadData};
  }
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
