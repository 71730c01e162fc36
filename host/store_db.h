// StoreDb: the SQLite file behind the store — opening (with damaged files set aside), one
// transaction per command, and the key/value primitives of the registry-like tree.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace orvik::host {

class StoreDb {
 public:
  // Thrown inside a transaction body to make the whole command change nothing.
  struct Failure {
    std::string why;
  };

  // Opens (or creates) the file; a file that is not a database is renamed aside first. When the
  // store cannot be opened at all it stays closed and says why on stderr.
  explicit StoreDb(const std::string& path);
  ~StoreDb();
  StoreDb(const StoreDb&) = delete;
  StoreDb& operator=(const StoreDb&) = delete;

  bool open() const { return db_ != nullptr; }

  // Runs `body` between BEGIN IMMEDIATE and COMMIT. Returns true when it committed; on any
  // failure (including a closed store) everything the body did is rolled back and it returns
  // false. No transaction outlives the call.
  bool transact(const std::function<void()>& body);

  // Key paths are below the root key ("" is the root), parts joined by "\"; key paths and value
  // names compare without regard to case. These throw Failure on a database error.
  bool has_key(const std::string& path);
  // Creates the key and whichever of its parents are missing.
  void create_key(const std::string& path);
  // The value's text, or nothing when the value is absent.
  std::optional<std::string> value(const std::string& path, const std::string& name);
  // Writes the value, replacing an existing one of the same name whatever its case.
  void set_value(const std::string& path, const std::string& name, const std::string& value);

 private:
  enum Statement { kBegin, kCommit, kRollback, kHasKey, kAddKey, kGetValue, kSetValue, kStatementCount };
  enum class Opened { kOk, kDamaged, kFailed };

  Opened try_open(const std::string& path, std::string* why);
  bool set_aside(const std::string& path);
  void close();
  sqlite3_stmt* statement(Statement which);
  [[noreturn]] void fail(int rc);
  void report(const std::string& why);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[kStatementCount] = {};
  bool reported_ = false;
};

}  // namespace orvik::host
