// The README's backup and restore steps, followed after a kill: the backup keeps the newest save
// even when it still lies in the journal, and a restore is not undone by a journal left beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/store.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;
using orvik::host::Reply;
using orvik::host::Store;

namespace {

using orvik::test::TempDir;

// A game that saves Ann's level and is killed right after the commit, before the journal went into
// the file: exactly what SIGKILL leaves at that moment (SQLite's own connection, checkpoints off,
// stands in for the game between its commit and its checkpoint).
void save_and_die(const fs::path& store, const std::string& level) {
  const pid_t pid = fork();
  if (pid == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) _exit(3);
    if (sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
    const std::string sql =
        "UPDATE vals SET value = '" + level + "' WHERE path = 'Players\\Player 1' AND name = 'LevelAdventure'";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  ASSERT_TRUE(fs::exists(store.string() + "-wal"));
}

std::string level_in(const fs::path& store) {
  Store opened(store.string());
  const Reply reply = opened.get_level("Ann");
  return reply.size() == 1 ? reply[0].second : "<no reply>";
}

void sqlite3_cli(const std::string& store, const std::string& command) {
  const std::string line = "sqlite3 '" + store + "' \"" + command + "\"";
  ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

void copy_files(const fs::path& from_dir, const fs::path& to_dir, bool with_journal) {
  fs::create_directories(to_dir);
  fs::copy_file(from_dir / "store.sqlite", to_dir / "store.sqlite", fs::copy_options::overwrite_existing);
  if (with_journal && fs::exists(from_dir / "store.sqlite-wal")) {
    fs::copy_file(from_dir / "store.sqlite-wal", to_dir / "store.sqlite-wal", fs::copy_options::overwrite_existing);
  }
}

}  // namespace

TEST(ReadmeBackupSteps, AfterAKillTheBackupKeepsTheNewestSaveAndTheRestoreHolds) {
  TempDir game{"orvik-steps"}, by_cli{"orvik-steps"}, by_copy{"orvik-steps"}, naive{"orvik-steps"};
  const fs::path store = game.path / "store.sqlite";
  {
    Store first(store.string());
    first.get_players("");
    first.new_player("Ann");
    first.set_level("5");
  }
  save_and_die(store, "6");
  // Copying the file alone misses the save still in the journal: the fault the steps avoid.
  copy_files(game.path, naive.path, false);
  EXPECT_EQ(level_in(naive.path / "store.sqlite"), "5");

  // Backing up, both ways the README gives, with the game closed after the kill.
  sqlite3_cli(store.string(), ".backup '" + (by_cli.path / "store.sqlite").string() + "'");
  copy_files(game.path, by_copy.path, true);

  // The game runs on and is killed again, leaving a newer journal beside the file.
  save_and_die(store, "7");

  // Restoring with sqlite3.
  sqlite3_cli(store.string(), ".restore '" + (by_cli.path / "store.sqlite").string() + "'");
  EXPECT_EQ(level_in(store), "6");

  // Restoring by copying a one-file backup over a killed game's files: a journal left beside the
  // copy would be replayed over it (the fault the steps avoid) ...
  save_and_die(store, "8");
  TempDir careless{"orvik-steps"};
  copy_files(game.path, careless.path, true);
  fs::copy_file(by_cli.path / "store.sqlite", careless.path / "store.sqlite", fs::copy_options::overwrite_existing);
  EXPECT_EQ(level_in(careless.path / "store.sqlite"), "8");
  // ... so the old journal goes first.
  for (const char* journal : {"store.sqlite-wal", "store.sqlite-shm"}) fs::remove(game.path / journal);
  fs::copy_file(by_cli.path / "store.sqlite", store, fs::copy_options::overwrite_existing);
  EXPECT_EQ(level_in(store), "6");

  // And a backup copied as a file with its journal goes back the same way, both files together.
  save_and_die(store, "9");
  for (const char* journal : {"store.sqlite-wal", "store.sqlite-shm"}) fs::remove(game.path / journal);
  copy_files(by_copy.path, game.path, true);
  EXPECT_EQ(level_in(store), "6");
}
