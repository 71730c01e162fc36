// The store's files beside the database: a damaged file set aside, and the backups — consistent
// copies kept in "backups/" next to the store, named "<stem>-<number>-<UTC date>-<UTC time>.sqlite"
// (for example "store-0012-20250131-235959.sqlite"); the highest number is the newest.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "host/store_status.h"

struct sqlite3;

namespace orvik::host {

// How many backups are kept; the oldest goes when a new one is made.
inline constexpr int kBackupGenerations = 5;

struct Backup {
  std::string path;
  std::time_t made = 0;
  int sequence = 0;  // the number in its name: higher is newer
};

// "<folder of the store>/backups".
std::string backup_folder(const std::string& store_path);

// The store's backups, newest first.
std::vector<Backup> list_backups(const std::string& store_path);

// True when the newest backup holds exactly the keys and values of the open database: a copy now
// would hold nothing new.
bool backup_holds(sqlite3* db, const std::string& store_path);

// Writes a consistent copy of the open database as a new backup (written under a temporary name,
// synced, then renamed, so a crash never leaves half a backup) and drops all but the newest
// kBackupGenerations. Returns false, with the reason on stderr, when it cannot.
bool make_backup(sqlite3* db, const std::string& store_path);

// A backup that opens, passes the quick check and is laid out as a store.
bool backup_is_good(const std::string& backup_path);

// Puts a copy of the backup where the store file was (the same care as make_backup).
bool install_backup(const std::string& backup_path, const std::string& store_path, std::string* why);

// Renames the damaged file, with its journals, to "<path>.damaged-<time>" rather than deleting
// what may be a player's only copy of their progress. Returns the new name, or "" with the
// problem in `problem` when it cannot.
std::string set_aside(const std::string& path, StoreProblem* problem);

// The problem behind a failed system call's errno.
StoreProblem problem_of_errno(int error);

}  // namespace orvik::host
