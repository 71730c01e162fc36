// Store: the file itself — the settings it runs with, its layout, damage and backups, files that
// cannot be used, another program holding it, and one game per store. Against real files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/store.h"
#include "host/store_files.h"
#include "host/store_lock.h"
#include "tests/host/raw_db.h"
#include "tests/temp_dir.h"

using orvik::host::Reply;
using orvik::host::Store;
using orvik::host::StoreProblem;
using orvik::host::StoreStatus;
using orvik::test::RawDb;
namespace fs = std::filesystem;

namespace {

using State = StoreStatus::State;

std::string read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The names in a folder, so "wrote nothing there" can be checked. SQLite's own -shm and -wal
// files of a store it could read are left out.
std::set<std::string> listing(const std::string& dir, bool with_journals = true) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const bool journal = name.size() > 4 && (name.ends_with("-shm") || name.ends_with("-wal"));
    if (with_journals || !journal) names.insert(name);
  }
  return names;
}

std::vector<std::string> damaged_files(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : listing(dir)) {
    if (name.rfind("store.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back((fs::path(dir) / name).string());
    }
  }
  return found;
}

// Root writes through any permission bits, so "read-only" is tested as another user: as root, the
// check runs in a child process as "nobody", for whom everything root made is read-only; as anyone
// else, the files are made read-only and the check runs here.
bool running_as_root() { return ::geteuid() == 0; }

void as_unprivileged(const std::function<void()>& check) {
  if (!running_as_root()) {
    check();
    return;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(3);
        check();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

void make_read_only(const std::string& path) {
  if (!running_as_root()) fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = orvik::test::fresh_temp_dir("orvik-store-file").string();
    // Reachable by the unprivileged user of as_unprivileged, not writable by it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    path = (fs::path(dir) / "store.sqlite").string();
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // A store file with two players and a saved level, made the way the game makes it.
  void make_store_with_players(const std::string& at) {
    Store store(at);
    ASSERT_EQ(store.status().state, State::kFile);
    store.first_start_defaults();
    store.get_players("");
    store.new_player("Ann");
    store.set_level("37");
    store.get_players("");
    store.new_player("Bob");
  }

  std::string dir;
  std::string path;
};

// ---------------------------------------------------------------------------------------------
// What the store runs with

TEST_F(StoreFileTest, EverythingPersistsAndNoTransactionStaysOpen) {
  auto store = std::make_unique<Store>(path);
  store->first_start_defaults();
  store->get_players("");
  store->new_player("Ann");
  store->set_level("3");
  store->save_score("6000");
  // After each command another writer gets in without waiting.
  RawDb other(path, 0);
  EXPECT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
  EXPECT_EQ(other.run("ROLLBACK"), SQLITE_DONE);

  store = std::make_unique<Store>(path);
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Ann,Ann"}}));
  EXPECT_EQ(store->get_level("Ann"), (Reply{{"last_lev", "3"}}));
  EXPECT_EQ(store->get_high_score("").at(0).second.substr(0, 9), "Ann,6000;");
  EXPECT_EQ(store->get_volumes(""), (Reply{{"volumeSound", "100"}, {"volumeMusic", "100"}}));
}

// A power cut is not a kill: only a sync on every commit keeps what the page cache held. These are
// the settings the store's own connection runs with, not the ones it asked for.
TEST_F(StoreFileTest, RunsWithAFullSyncOnEveryCommitAndKeepsTheFileComplete) {
  auto store = std::make_unique<Store>(path);
  EXPECT_EQ(store->setting("journal_mode"), "wal");
  EXPECT_EQ(store->setting("synchronous"), "2");  // FULL: the journal is synced at every commit
  EXPECT_EQ(store->setting("fullfsync"), "0");    // (macOS only; here fsync is the full sync)
  // A lock held by someone else is waited for only briefly while playing (see the writer test).
  EXPECT_LE(std::stoi(store->setting("busy_timeout")), 100);

  store->get_players("");
  store->new_player("Ann");
  store->set_level("12");
  // With the game still running, the file alone (no journal beside it) already holds every save.
  const std::string copy = (fs::path(dir) / "copy.sqlite").string();
  fs::copy_file(path, copy);
  EXPECT_NE(RawDb(copy).dump().find("Players\\Player 1 / LevelAdventure = 12\n"), std::string::npos);

  // At exit the journal is folded in and gone.
  store.reset();
  EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0);
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(StoreFileTest, TablesMadeByHandOrAnotherToolKeepTheirPlayers) {
  const char* layouts[] = {
      // The documented SQL, line breaks and all.
      "CREATE TABLE IF NOT EXISTS keys   (path TEXT PRIMARY KEY COLLATE NOCASE);\n"
      "CREATE TABLE IF NOT EXISTS vals   (path TEXT NOT NULL COLLATE NOCASE,\n"
      "                                   name TEXT NOT NULL COLLATE NOCASE,\n"
      "                                   value TEXT NOT NULL,\n"
      "                                   PRIMARY KEY (path, name));",
      // A database browser's style: quoted names, other type spellings, a named constraint, a
      // column of its own.
      "CREATE TABLE \"Keys\" (\"path\" text COLLATE nocase, PRIMARY KEY(\"path\"));\n"
      "CREATE TABLE \"VALS\" (\"path\" VARCHAR(255) NOT NULL COLLATE NOCASE, \"name\" TEXT NOT NULL COLLATE NOCASE,"
      " \"value\" TEXT NOT NULL, \"note\" TEXT, CONSTRAINT \"pk\" PRIMARY KEY(\"path\", \"name\"));",
      // Without rowids.
      "CREATE TABLE keys (path TEXT COLLATE NOCASE PRIMARY KEY) WITHOUT ROWID;\n"
      "CREATE TABLE vals (path TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, value TEXT, "
      "PRIMARY KEY (path, name)) WITHOUT ROWID;",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    TearDown();
    SetUp();
    {
      RawDb raw(path);
      std::istringstream statements(layout);
      for (std::string sql; std::getline(statements, sql, ';');) {
        if (sql.find_first_not_of(" \n") != std::string::npos) raw.exec(sql);
      }
      raw.plant("", "Sound Volume", "40");
      raw.plant("Players", "Last player", "Ann");
      raw.plant("Players\\Player 1", "Name", "Ann");
      raw.plant("Players\\Player 1", "LevelAdventure", "37");
    }
    Store store(path);
    EXPECT_EQ(store.status().state, State::kFile);
    EXPECT_TRUE(damaged_files(dir).empty());
    EXPECT_EQ(store.get_players(""), (Reply{{"players", "Ann,Ann"}}));
    EXPECT_EQ(store.get_level("Ann"), (Reply{{"last_lev", "37"}}));
    store.set_level("38");
    store.set_sound_volume("30");
    store.new_player("Bob");
    EXPECT_EQ(store.get_level("Ann"), (Reply{{"last_lev", "38"}}));
    EXPECT_EQ(store.get_volumes(""), (Reply{{"volumeSound", "30"}, {"volumeMusic", "100"}}));
    EXPECT_EQ(store.get_players(""), (Reply{{"players", "Bob,Ann,Bob"}}));
  }
}

TEST_F(StoreFileTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
  };
  // A database whose tables of our names are laid out otherwise.
  auto foreign = [this](const char* create) {
    fs::remove(path);
    RawDb(path).exec(create);
    return read_file(path);
  };
  auto with_players = [this] {
    Store store(path);
    for (int i = 0; i < 60; ++i) {
      store.get_players("");
      store.new_player("Player number " + std::to_string(i));
    }
  };
  const Case cases[] = {
      {"random bytes",
       [] {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& b : bytes) b = static_cast<char>(random() & 0xff);
         return bytes;
       }},
      {"text", [] { return std::string("Last player=Ann\n"); }},
      {"cut-off store",
       [&] {
         with_players();  // closing folds the journal back into the file
         const std::string whole = read_file(path);
         return whole.substr(0, whole.size() / 2);
       }},
      {"zeroed page",  // the schema still reads fine; only a full check finds the hole
       [&] {
         with_players();
         std::string whole = read_file(path);
         std::fill(whole.end() - 4096, whole.end(), '\0');
         return whole;
       }},
      {"another program's keys", [&] { return foreign("CREATE TABLE keys (id INTEGER PRIMARY KEY, name BLOB)"); }},
      {"keys matched by case", [&] { return foreign("CREATE TABLE keys (path TEXT PRIMARY KEY)"); }},
      {"vals as a view", [&] { return foreign("CREATE VIEW vals AS SELECT 1 AS path"); }},
      {"values kept as numbers",
       [&] {
         return foreign("CREATE TABLE vals (path TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, value INTEGER, "
                        "PRIMARY KEY (path, name))");
       }},
      {"values keyed by path alone",
       [&] {
         return foreign("CREATE TABLE vals (path TEXT PRIMARY KEY COLLATE NOCASE, name TEXT COLLATE NOCASE, "
                        "value TEXT)");
       }},
      {"a key that tells case apart",
       [&] {
         return foreign("CREATE TABLE vals (path TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, value TEXT, "
                        "PRIMARY KEY (path, name COLLATE BINARY))");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::string bytes = c.bytes();
    write_file(path, bytes);

    testing::internal::CaptureStderr();
    Store store(path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.status().state, State::kFresh);

    const std::vector<std::string> aside = damaged_files(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.status().aside, aside[0]);
    EXPECT_EQ(read_file(aside[0]), bytes);
    EXPECT_NE(log.find(path + " "), std::string::npos) << log;
    EXPECT_NE(log.find(aside[0]), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    EXPECT_EQ(store.get_players(""), (Reply{{"players", ""}}));
    store.set_last_player("Ann");
    EXPECT_EQ(store.get_last_player(""), (Reply{{"last_player", "Ann"}}));
  }
}

TEST_F(StoreFileTest, DatabaseWithoutTheTablesGetsThem) {
  RawDb(path).exec("CREATE TABLE notes (text TEXT)");
  Store store(path);
  EXPECT_EQ(store.status().state, State::kFile);
  store.set_last_player("Ann");
  std::string name;
  EXPECT_TRUE(store.read_value("Players", "Last player", &name));
  EXPECT_EQ(name, "Ann");
  EXPECT_EQ(RawDb(path).query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            "keys\nnotes\nvals\n");
}

// ---------------------------------------------------------------------------------------------
// Backups

TEST_F(StoreFileTest, BackupsHoldWhatEachRunSavedAndTheNewestFewAreKept) {
  const Store::Options backups{.backups = true};
  auto backup_list = [this] { return orvik::host::list_backups(path); };
  {
    Store store(path, backups);  // a new file: nothing worth a copy yet
    EXPECT_TRUE(backup_list().empty());
    store.get_players("");
    store.new_player("Ann");
  }
  // The run saved something: a copy of it at exit.
  ASSERT_EQ(backup_list().size(), 1u);
  EXPECT_NE(RawDb(backup_list()[0].path).dump().find("Players\\Player 1 / Name = Ann\n"), std::string::npos);

  { Store store(path, backups); }  // nothing new: no second copy of the same
  EXPECT_EQ(backup_list().size(), 1u);

  // A run killed after saving leaves no exit copy; the next start makes it.
  {
    RawDb raw(path);
    raw.plant("Players\\Player 1", "LevelAdventure", "9");
  }
  { Store store(path, backups); }
  ASSERT_EQ(backup_list().size(), 2u);
  EXPECT_NE(RawDb(backup_list()[0].path).dump().find("LevelAdventure = 9\n"), std::string::npos);

  for (int run = 0; run < orvik::host::kBackupGenerations + 2; ++run) {
    Store store(path, backups);
    store.set_player("Ann");
    store.set_level(std::to_string(10 + run));
  }
  const auto kept = backup_list();
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(orvik::host::kBackupGenerations));
  EXPECT_NE(RawDb(kept[0].path).dump().find("LevelAdventure = " + std::to_string(10 + orvik::host::kBackupGenerations + 1) + "\n"),
            std::string::npos);
  // Every copy is a whole, consistent store on its own.
  for (const auto& backup : kept) EXPECT_TRUE(orvik::host::backup_is_good(backup.path)) << backup.path;
}

TEST_F(StoreFileTest, DamagedStoreComesBackFromTheNewestGoodBackup) {
  const Store::Options backups{.backups = true};
  auto play = [&](const std::string& player) {
    Store store(path, backups);
    store.get_players("");
    store.new_player(player);
  };
  auto damage = [](const std::string& file) {
    std::string bytes = read_file(file);
    std::fill(bytes.begin() + 100, bytes.end(), '\x5A');
    write_file(file, bytes);
  };
  struct Case {
    const char* name;
    int damaged_backups;  // the newest ones
    State state;
    const char* players;
  };
  const Case cases[] = {
      {"newest backup", 0, State::kRestored, "Bob,Ann,Bob"},
      {"older backup when the newest is damaged too", 1, State::kRestored, "Ann,Ann"},
      {"fresh store when every backup is damaged", 2, State::kFresh, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    play("Ann");
    play("Bob");
    const auto made = orvik::host::list_backups(path);
    ASSERT_EQ(made.size(), 2u);
    for (int i = 0; i < c.damaged_backups; ++i) damage(made[i].path);
    damage(path);

    testing::internal::CaptureStderr();
    Store store(path, backups);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.status().state, c.state);
    EXPECT_EQ(damaged_files(dir).size(), 1u);
    if (c.state == State::kRestored) {
      EXPECT_EQ(store.status().backup, made[c.damaged_backups].path);
      EXPECT_EQ(store.status().backup_time, made[c.damaged_backups].made);
    }
    EXPECT_EQ(store.get_players(""), (Reply{{"players", c.players}}));
    // The restored store is a working store.
    store.new_player("Cy");
    EXPECT_EQ(store.get_last_player(""), (Reply{{"last_player", "Cy"}}));
  }
}

// ---------------------------------------------------------------------------------------------
// Files that cannot be used

TEST_F(StoreFileTest, UnusableFileLeavesTheRunOnAStoreInMemory) {
  struct Case {
    const char* name;
    std::function<std::string()> make;  // returns the store path to open
    bool unprivileged;                   // read-only only for a user other than root
    StoreProblem problem;
    const char* players;  // what the run starts with: the file's players when it can be read
  };
  const Case cases[] = {
      {"a folder in the file's place",
       [&] {
         fs::create_directory(path);
         return path;
       },
       false, StoreProblem::kNotAFile, ""},
      {"a folder path through a file",
       [&] {
         write_file((fs::path(dir) / "data").string(), "x");
         return (fs::path(dir) / "data" / "store.sqlite").string();
       },
       false, StoreProblem::kNoAccess, ""},
      {"a read-only folder",
       [&] {
         fs::create_directory(fs::path(dir) / "ro");
         make_read_only((fs::path(dir) / "ro").string());
         return (fs::path(dir) / "ro" / "store.sqlite").string();
       },
       true, StoreProblem::kNoAccess, ""},
      {"a read-only folder holding the store",
       [&] {
         fs::create_directory(fs::path(dir) / "ro");
         const std::string at = (fs::path(dir) / "ro" / "store.sqlite").string();
         make_store_with_players(at);
         make_read_only((fs::path(dir) / "ro").string());
         return at;
       },
       true, StoreProblem::kNoAccess, "Bob,Ann,Bob"},
      {"a read-only store file",
       [&] {
         make_store_with_players(path);
         make_read_only(path);
         return path;
       },
       true, StoreProblem::kNoAccess, "Bob,Ann,Bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::string at = c.make();
    const std::set<std::string> before = listing(fs::path(at).parent_path().string(), false);
    const std::string bytes = fs::is_regular_file(at) ? read_file(at) : "";
    auto check = [&] {
      testing::internal::CaptureStderr();
      Store store(at);
      EXPECT_NE(testing::internal::GetCapturedStderr().find("plays without saving"), std::string::npos);
      EXPECT_EQ(store.status().state, State::kMemory);
      EXPECT_EQ(store.status().problem, c.problem);
      EXPECT_EQ(store.status().copied, std::string(c.players) != "");
      // The game works on: a new player is made and found, and a save reads back.
      store.first_start_defaults();
      EXPECT_EQ(store.get_players(""), (Reply{{"players", c.players}}));
      store.new_player("Cy");
      store.set_level("4");
      EXPECT_EQ(store.get_last_player(""), (Reply{{"last_player", "Cy"}}));
      EXPECT_EQ(store.get_level("Cy"), (Reply{{"last_lev", "4"}}));
    };
    if (c.unprivileged) {
      as_unprivileged(check);
    } else {
      check();
    }
    // Nothing was written where the store should have been.
    EXPECT_EQ(listing(fs::path(at).parent_path().string(), false), before);
    if (!bytes.empty()) {
      EXPECT_EQ(read_file(at), bytes);
    }
  }
}

// Another program holds a write lock: reads are answered at once, writes fail (briefly waited
// for, then given up) and say so, and the store works again once the lock is gone.
TEST_F(StoreFileTest, AnotherWritersLockBlocksNoReadAndFailsWritesCleanly) {
  make_store_with_players(path);
  Store store(path);
  std::vector<std::pair<bool, StoreProblem>> failures;
  store.on_failure([&](bool saving, StoreProblem problem) { failures.emplace_back(saving, problem); });
  store.get_high_score("");

  RawDb other(path);
  ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
  const std::string before = other.dump();
  testing::internal::CaptureStderr();
  EXPECT_EQ(store.get_players(""), (Reply{{"players", "Bob,Ann,Bob"}}));
  EXPECT_EQ(store.get_level("Ann"), (Reply{{"last_lev", "37"}}));
  EXPECT_EQ(store.get_volumes(""), (Reply{{"volumeSound", "100"}, {"volumeMusic", "100"}}));
  EXPECT_EQ(store.get_high_score("").size(), 1u);
  EXPECT_TRUE(failures.empty());

  store.set_player("Ann");
  store.set_level("38");
  store.set_sound_volume("10");
  store.new_player("Cy");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(failures, (std::vector<std::pair<bool, StoreProblem>>(3, {true, StoreProblem::kBusy})));
  ASSERT_EQ(other.run("ROLLBACK"), SQLITE_DONE);
  EXPECT_EQ(RawDb(path).dump(), before);

  store.set_level("38");
  EXPECT_EQ(store.get_level("Ann"), (Reply{{"last_lev", "38"}}));
  EXPECT_EQ(failures.size(), 3u);
}

// At start the same lock leaves the game playing on a copy in memory rather than a menu that
// cannot create a player.
TEST_F(StoreFileTest, LockHeldAtStartPlaysOnACopyInMemory) {
  make_store_with_players(path);
  RawDb other(path);
  ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
  testing::internal::CaptureStderr();
  Store store(path);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.status().state, State::kMemory);
  EXPECT_EQ(store.status().problem, StoreProblem::kBusy);
  EXPECT_EQ(store.get_players(""), (Reply{{"players", "Bob,Ann,Bob"}}));
  store.new_player("Cy");
  EXPECT_EQ(store.get_last_player(""), (Reply{{"last_player", "Cy"}}));
  ASSERT_EQ(other.run("ROLLBACK"), SQLITE_DONE);
  EXPECT_EQ(RawDb(path).query("SELECT count(*) FROM vals WHERE value = 'Cy'"), "0\n");
}

// A disk that takes no more bytes, made real for this process alone by a file size limit of zero
// (a real full disk reports ENOSPC, which SQLite names SQLITE_FULL; the limit gives EFBIG, which
// it reports as an I/O error): the first write at start fails and the run goes on in memory with
// the players, or a save during play fails, changes nothing and says so.
TEST_F(StoreFileTest, DiskThatTakesNoMoreAtStartOrDuringPlay) {
  make_store_with_players(path);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto no_more_bytes = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) std::_Exit(3);
  };
  // Failures are printed by the child, so its output must not be a file the limit stops.
  auto report_and_exit = [] {
    const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &any);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  };
  auto full_at_start = [&] {
    no_more_bytes();
    Store store(path);
    EXPECT_EQ(store.status().state, State::kMemory);
    EXPECT_NE(store.status().problem, StoreProblem::kNone);
    EXPECT_EQ(store.get_players(""), (Reply{{"players", "Bob,Ann,Bob"}}));
    report_and_exit();
  };
  auto full_in_play = [&] {
    Store store(path);
    std::vector<std::pair<bool, StoreProblem>> failures;
    store.on_failure([&](bool saving, StoreProblem problem) { failures.emplace_back(saving, problem); });
    no_more_bytes();
    store.get_players("");
    store.new_player("Cy");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].first);
    EXPECT_NE(failures[0].second, StoreProblem::kNone);
    EXPECT_EQ(store.get_players(""), (Reply{{"players", "Bob,Ann,Bob"}}));
    report_and_exit();
  };
  EXPECT_EXIT(full_at_start(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(full_in_play(), ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------
// One game per store

TEST_F(StoreFileTest, OneLockPerStore) {
  auto first = std::make_unique<orvik::host::StoreLock>(path);
  EXPECT_TRUE(first->held());
  EXPECT_THROW(orvik::host::StoreLock second(path), orvik::host::StoreInUse);
  // Another store in the same folder is another game.
  EXPECT_TRUE(orvik::host::StoreLock((fs::path(dir) / "other.sqlite").string()).held());
  first.reset();
  EXPECT_TRUE(orvik::host::StoreLock(path).held());
}

}  // namespace
