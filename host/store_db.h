// StoreDb: the SQLite file behind the store — opening (damaged files set aside and restored from
// a backup, unusable files replaced by a store in memory), one transaction per command, and the
// key/value primitives of the registry-like tree.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/store_status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orvik::host {

class StoreDb {
 public:
  // Thrown inside a transaction body to make the whole command change nothing.
  struct Failure {
    std::string why;
    StoreProblem problem = StoreProblem::kFailed;
  };

  // A command that only answers a query reads; one that stores something writes. Reads never
  // wait for another program's write; writes wait for it only briefly.
  enum class Access { kRead, kWrite };
  using FailureHandler = std::function<void(Access, StoreProblem)>;

  // Opens (or creates) the file. ":memory:" asks for a store held in memory. With `backups`, the
  // file's folder keeps a "backups" folder (see store_backup.h). Whatever happens, the store ends
  // up open — on its file or, when that cannot be used, in memory — and `status` says which.
  StoreDb(const std::string& path, bool backups);
  // Folds the journal into the file and, with backups, keeps a copy of what this run saved.
  ~StoreDb();
  StoreDb(const StoreDb&) = delete;
  StoreDb& operator=(const StoreDb&) = delete;

  bool open() const { return db_ != nullptr; }
  const StoreStatus& status() const { return status_; }
  // Called after every command that failed, with what it was and why.
  void on_failure(FailureHandler handler) { on_failure_ = std::move(handler); }

  // Runs `body` in one transaction. Returns true when it committed; on any failure (including a
  // closed store) everything the body did is rolled back and it returns false. No transaction
  // outlives the call.
  bool transact(Access access, const std::function<void()>& body);

  // Key paths are below the root key ("" is the root), parts joined by "\"; key paths and value
  // names compare without regard to case. These throw Failure on a database error.
  bool has_key(const std::string& path);
  // Creates the key and whichever of its parents are missing.
  void create_key(const std::string& path);
  // The value's text, or nothing when the value is absent.
  std::optional<std::string> value(const std::string& path, const std::string& name);
  // Writes the value, replacing an existing one of the same name whatever its case.
  void set_value(const std::string& path, const std::string& name, const std::string& value);

  // What `PRAGMA <name>` answers on the store's own connection (for tests: the settings the store
  // really runs with).
  std::string setting(const std::string& name);

 private:
  enum Statement { kBegin, kBeginImmediate, kCommit, kRollback, kHasKey, kAddKey, kGetValue, kSetValue, kStatementCount };
  enum class Opened { kOk, kDamaged, kFailed };

  Opened try_open(const std::string& path, std::string* why, StoreProblem* problem);
  bool prepare(std::string* why);
  void open_in_memory(const std::string& copy_from);
  void restore_or_start_fresh(const std::string& path, const std::string& damage);
  void close();
  sqlite3_stmt* statement(Statement which);
  [[noreturn]] void fail(int rc);
  void report(Access access, const Failure& failure);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[kStatementCount] = {};
  StoreStatus status_;
  bool backups_ = false;
  bool impatient_ = false;  // the last write found the file locked: the next ones do not wait
  StoreProblem reported_ = StoreProblem::kNone;
  FailureHandler on_failure_;
};

}  // namespace orvik::host
