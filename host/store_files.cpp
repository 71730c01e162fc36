// The store's files: setting a damaged file aside, making, listing, checking and restoring backups.
#include "host/store_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/store_layout.h"

namespace orvik::host {

namespace fs = std::filesystem;

namespace {

// Keeps the files around a SQLite store: numbered backups in a folder beside it, the install of
// one over the store path, and the renaming of a damaged store out of the way. make_backup writes
// the names that parse_backup_name reads back, and the order of list_backups decides the next
// number, which copies are dropped and which one backup_holds compares. A new copy is written
// under a temporary name, synced and renamed, and the folder is synced last. No state is kept
// between calls.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

// Only the last extension goes: "my.store.db" gives "my.store", and a name without one is used
// whole.
std::string stem_of(const std::string& store_path) {
  const fs::path file = fs::path(store_path).filename();
  return file.has_extension() ? file.stem().string() : file.string();
}

// fsync of a file or a folder; a folder's entry for a renamed file is only durable once its
// folder is synced.
bool sync_path(const std::string& path, bool folder) {
  // A folder cannot be opened for writing, so it is opened read-only, which fsync accepts.
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has an empty parent; "." stands for the working directory, so the result can
  // always be opened or joined.
  return parent.empty() ? "." : parent.string();
}

// "20250131-235959" in UTC.
std::string stamp(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Parses "<stem>-<number>-YYYYMMDD-HHMMSS.sqlite".
bool parse_backup_name(const std::string& name, const std::string& stem, Backup* backup) {
  const std::string prefix = stem + "-", suffix = ".sqlite";
  // The length test comes first and demands at least one character between prefix and suffix, so
  // the two cannot overlap and middle[0] exists below.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  std::tm utc{};
  int number = 0, length = 0;
  // %n stores how many characters were read and is not counted in the 7; comparing it with the
  // length refuses trailing text. "0012-20250131-235959" gives number 12 and length 20. %9d keeps
  // the number within an int, and the digit test refuses the leading space or sign that %d would
  // accept.
  if (std::sscanf(middle.c_str(), "%9d-%4d%2d%2d-%2d%2d%2d%n", &number, &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &length) != 7 ||
      static_cast<std::size_t>(length) != middle.size() || number <= 0 || !std::isdigit(static_cast<unsigned char>(middle[0]))) {
    return false;
  }
  // struct tm counts years from 1900 and months from 0, so 2025-01 becomes 125 and 0; timegm then
  // reads the fields as UTC, matching stamp.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  backup->made = timegm(&utc);
  backup->sequence = number;
  return backup->made != static_cast<std::time_t>(-1);
}

// A digest of every key and value (FNV-1a over the rows in a fixed order), to tell whether two
// stores hold the same things whatever their pages look like. Nothing when they cannot be read.
std::optional<std::uint64_t> contents_digest(sqlite3* db) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const void* bytes, int size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    const unsigned char end = 0xFF;  // never inside UTF-8 text: the field ends here
    // Without an end mark the fields "ab", "c" and "a", "bc" would hash alike.
    hash = (hash ^ end) * 1099511628211ull;
  };
  // BINARY order overrides the columns' own collation, so it depends on the bytes alone.
  // typeof(value) tells the number 7 from the text "7", whose bytes read the same.
  for (const char* sql : {"SELECT path FROM keys ORDER BY path COLLATE BINARY",
                          "SELECT path, name, value, typeof(value) FROM vals "
                          "ORDER BY path COLLATE BINARY, name COLLATE BINARY"}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
        add(sqlite3_column_blob(stmt, column), sqlite3_column_bytes(stmt, column));
      }
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error; a digest of only some rows must not be compared, so anything
    // but SQLITE_DONE gives nothing.
    if (rc != SQLITE_DONE) return std::nullopt;
  }
  return hash;
}

// Copies a file byte for byte to `to`, synced.
bool copy_synced(const std::string& from, const std::string& to, std::string* why) {
  std::error_code ec;
  // copy_file refuses an existing target, so a leftover from an interrupted run has to go first.
  fs::remove(to, ec);
  if (!fs::copy_file(from, to, ec)) {
    *why = "cannot copy " + from + " to " + to + ": " + ec.message();
    return false;
  }
  if (!sync_path(to, false)) {
    *why = "cannot sync " + to + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

StoreProblem problem_of_errno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return StoreProblem::kDiskFull;
    case EISDIR: return StoreProblem::kNotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    case ENOENT: return StoreProblem::kNoAccess;
    case EAGAIN:
    case EBUSY: return StoreProblem::kBusy;
    default: return StoreProblem::kFailed;
  }
}

std::string backup_folder(const std::string& store_path) { return (fs::path(folder_of(store_path)) / "backups").string(); }

std::vector<Backup> list_backups(const std::string& store_path) {
  std::vector<Backup> found;
  const std::string stem = stem_of(store_path);
  std::error_code ec;
  // A missing folder sets ec and the loop never starts: the list is empty, not an error.
  for (fs::directory_iterator it(backup_folder(store_path), ec), end; !ec && it != end; it.increment(ec)) {
    Backup backup;
    if (!it->is_regular_file(ec)) continue;
    // Unfinished copies end in ".part", so they fail the suffix test and are never listed.
    if (!parse_backup_name(it->path().filename().string(), stem, &backup)) continue;
    backup.path = it->path().string();
    found.push_back(backup);
  }
  // By number, not by time: a clock set back must not make the newest copy look oldest.
  std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.sequence > b.sequence; });
  return found;
}

bool backup_holds(sqlite3* db, const std::string& store_path) {
  const std::vector<Backup> backups = list_backups(store_path);
  if (backups.empty()) return false;
  const std::optional<std::uint64_t> ours = contents_digest(db);
  sqlite3* copy = nullptr;
  std::optional<std::uint64_t> theirs;
  if (sqlite3_open_v2(backups.front().path.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    theirs = contents_digest(copy);
  }
  sqlite3_close(copy);
  // If either side cannot be read the answer is false, so doubt leads to another copy rather than
  // a skipped one.
  return ours && theirs && *ours == *theirs;
}

bool make_backup(sqlite3* db, const std::string& store_path) {
  const std::string folder = backup_folder(store_path);
  auto complain = [&](const std::string& why) {
    std::fprintf(stderr, "orvik: cannot back up the store %s (%s)\n", store_path.c_str(), why.c_str());
    return false;
  };
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return complain("cannot make " + folder + ": " + ec.message());

  const std::vector<Backup> before = list_backups(store_path);
  // Counts on from the highest number, not from how many files remain: after pruning, five files
  // may end at 12, and the next is 13.
  int number = before.empty() ? 1 : before.front().sequence + 1;
  auto name = [&] {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return (fs::path(folder) / (stem_of(store_path) + "-" + digits + "-" + stamp(std::time(nullptr)) + ".sqlite")).string();
  };
  std::string target = name();
  while (fs::exists(target, ec)) {
    ++number;
    target = name();
  }
  const std::string temporary = target + ".part";
  // VACUUM INTO fails on a target that already has content.
  fs::remove(temporary, ec);

  sqlite3_stmt* stmt = nullptr;
  // The copy is read through the open connection, so it includes commits still in the write-ahead
  // log. VACUUM cannot run inside a transaction, so none may be open on `db`.
  int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, temporary.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // The message is copied before finalize, as later calls on the connection may replace it.
  std::string error = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) {
    fs::remove(temporary, ec);
    return complain(error);
  }
  if (!sync_path(temporary, false)) {
    // errno is saved before the removal, which may change it.
    error = std::strerror(errno);
    fs::remove(temporary, ec);
    return complain("cannot sync the copy: " + error);
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return complain("cannot name the copy " + target + ": " + ec.message());
  }
  sync_path(folder, true);

  const std::vector<Backup> backups = list_backups(store_path);
  // The list is newest first, so with six backups only index 5, the oldest, goes. A failed removal
  // does not undo the success of the new copy.
  for (std::size_t i = kBackupGenerations; i < backups.size(); ++i) fs::remove(backups[i].path, ec);
  return true;
}

bool backup_is_good(const std::string& backup_path) {
  sqlite3* db = nullptr;
  bool good = false;
  if (sqlite3_open_v2(backup_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      // quick_check answers with the single row "ok" when it finds nothing; otherwise its first
      // row describes a problem.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      good = text && std::strcmp(text, "ok") == 0;
    }
    sqlite3_finalize(stmt);
    std::string why;
    good = good && check_layout(db, &why) == SQLITE_OK;
  }
  sqlite3_close(db);
  return good;
}

bool install_backup(const std::string& backup_path, const std::string& store_path, std::string* why) {
  // Lies beside the store so that the rename stays within one file system and replaces the store
  // file in one step. The store's journals are not touched here; set_aside is what moves them
  // away.
  const std::string temporary = store_path + ".restoring";
  if (!copy_synced(backup_path, temporary, why)) return false;
  std::error_code ec;
  fs::rename(temporary, store_path, ec);
  if (ec) {
    *why = "cannot put the copy in place: " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  sync_path(folder_of(store_path), true);
  return true;
}

std::string set_aside(const std::string& path, StoreProblem* problem) {
  const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  // A second damaged file within the same second gets "-2", then "-3". The "-wal" name is tested
  // too, so an earlier journal is not overwritten.
  for (int k = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++k) aside = base + "-" + std::to_string(k);

  // Reads the shared ec, so it must be called straight after the rename that failed, before
  // another call resets it.
  auto fail = [&](const std::string& what) {
    *problem = problem_of_errno(ec.value());
    std::fprintf(stderr, "orvik: the store %s is damaged and %s cannot be moved aside (%s)\n", path.c_str(),
                 what.c_str(), ec.message().c_str());
    return std::string();
  };
  fs::rename(path, aside, ec);
  if (ec) return fail(path);
  // A journal left beside the new file would be replayed into it, so it moves with the old one.
  for (const char* journal : kJournals) {
    if (!fs::exists(path + journal, ec)) continue;
    // The journal keeps its suffix after the new name, which is where SQLite looks for it when the
    // damaged file is opened again.
    fs::rename(path + journal, aside + journal, ec);
    if (ec) return fail(path + journal);
  }
  sync_path(folder_of(path), true);
  return aside;
}

}  // namespace orvik::host
