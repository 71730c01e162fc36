// Kills a game that keeps saving (SIGKILL, at random moments) and checks after every kill that
// the store opens intact and holds every write the game had acknowledged.
//
// ORVIK_KILLS sets the number of kills (default 400), ORVIK_KILL_SEED the seed of the kill
// moments (default 1). The seed fixes the delays; where exactly each kill lands still depends
// on the machine's timing, so a failure names its kill and seed for a rerun.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/bridge.h"
#include "host/store.h"
#include "host/window_state.h"
#include "tests/reliability/acked_writes.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;
using namespace orvik;
using reliability::AckedWrites;

namespace {

// A fresh store now and then, so kills also land while a new file is being set up.
constexpr int kKillsPerStore = 25;
// Long enough for a few hundred commands, short enough for hundreds of kills in CI.
constexpr int kMaxDelayUs = 120'000;

long env_number(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The game's side: the real store behind the real command dispatch, as the shell wires them,
// saving until it is killed. After each command returns, one line "command<TAB>argument" goes
// to `ack_fd`: that write was acknowledged.
[[noreturn]] void save_until_killed(const std::string& path, const std::string& player, long first, int ack_fd) {
  host::Store store(path);
  if (!store.open()) _exit(3);
  store.first_start_defaults();
  auto ignore = [](const std::string&, const std::string&) {};
  host::WindowState window(ignore);
  host::Bridge bridge(store, window, nullptr, ignore, {});
  auto send = [&](const std::string& command, const std::string& arg) {
    bridge.command(command, arg);
    const std::string line = command + "\t" + arg + "\n";  // shorter than PIPE_BUF: one write
    if (write(ack_fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
  };
  send("getPlayers", "");
  send("newPlayer", player);
  for (long n = first;; ++n) {
    for (const char* command : AckedWrites::kSaves) send(command, std::to_string(n));
  }
}

struct KilledGame {
  std::vector<std::pair<std::string, std::string>> acks;
  int status = 0;
};

// Forks the saving game, lets it run for `delay`, kills it and collects its acknowledgements.
KilledGame run_and_kill(const std::string& path, const std::string& player, long first, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    close(fds[0]);
    try {
      save_until_killed(path, player, first, fds[1]);
    } catch (...) {
      _exit(5);  // never back into the test runner's process image
    }
  }
  close(fds[1]);
  std::string received;
  auto read_some = [&] {
    char buffer[65536];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got > 0) received.append(buffer, static_cast<size_t>(got));
    return got > 0;
  };
  // Reading while it runs keeps the pipe from filling up and stalling the game.
  const auto deadline = std::chrono::steady_clock::now() + delay;
  for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
    pollfd p{fds[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    if (poll(&p, 1, static_cast<int>(left)) > 0 && !read_some()) break;
  }
  kill(pid, SIGKILL);
  // Whatever reached the pipe before the kill was acknowledged too.
  while (read_some()) {
  }
  close(fds[0]);
  KilledGame run;
  waitpid(pid, &run.status, 0);
  for (size_t start = 0, end; (end = received.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = received.substr(start, end - start);
    const size_t tab = line.find('\t');
    run.acks.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return run;
}

std::string integrity_check(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "no memory");
  } else {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

constexpr const char* kStoreFiles[] = {"", "-wal", "-shm"};  // the file and its journals

void remove_store(const fs::path& path) {
  for (const char* suffix : kStoreFiles) fs::remove(path.string() + suffix);
}

// The store as a killed game left it, journals included.
void copy_store(const fs::path& from, const fs::path& to) {
  remove_store(to);
  for (const char* suffix : kStoreFiles) {
    if (fs::exists(from.string() + suffix)) fs::copy_file(from.string() + suffix, to.string() + suffix);
  }
}

bool has_damaged_store(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
  }
  return false;
}

using orvik::test::TempDir;

}  // namespace

TEST(KillTest, HundredsOfKillsLoseNoAcknowledgedWrite) {
  const long kills = env_number("ORVIK_KILLS", 400);
  const long seed = env_number("ORVIK_KILL_SEED", 1);
  std::mt19937_64 random(static_cast<uint64_t>(seed));
  TempDir game_dir{"orvik-kill"}, check_dir{"orvik-kill"};
  const fs::path store = game_dir.path / "store.sqlite";
  const fs::path copy = check_dir.path / "store.sqlite";

  std::unique_ptr<AckedWrites> acked;
  long acknowledged = 0, before_first_ack = 0;
  for (long kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " of ORVIK_KILL_SEED=" + std::to_string(seed));
    if (kill % kKillsPerStore == 0) {
      remove_store(store);
      acked = std::make_unique<AckedWrites>();
    }
    const std::string player = "Player " + std::to_string(kill);
    const long first = (kill + 1) * 1'000'000L;
    acked->start_round(player, first);
    const KilledGame run = run_and_kill(store.string(), player, first, std::chrono::microseconds(random() % kMaxDelayUs));
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "the game stopped on its own with status " << run.status;
    for (const auto& [command, arg] : run.acks) acked->acknowledged(command, arg);
    acknowledged += static_cast<long>(run.acks.size());
    if (run.acks.empty()) ++before_first_ack;

    // The check works on a copy, so the next game opens the file exactly as the killed one left it.
    copy_store(store, copy);
    // A game killed before it made its file leaves none; the check below still holds for it.
    if (fs::exists(copy)) {
      ASSERT_EQ(integrity_check(copy.string()), "ok");
    }
    host::Store reopened(copy.string());
    ASSERT_TRUE(reopened.open());
    ASSERT_FALSE(has_damaged_store(check_dir.path)) << "the store was set aside as damaged";
    ASSERT_FALSE(has_damaged_store(game_dir.path)) << "the game set its store aside as damaged";
    const std::vector<std::string> problems = acked->check(reopened);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    ASSERT_TRUE(problems.empty()) << acked->count() << " acknowledged writes on this store";
  }
  std::cout << "[ kill     ] " << kills << " kills (seed " << seed << "), " << acknowledged
            << " acknowledged commands, " << before_first_ack << " kills before the first acknowledgement\n";
  RecordProperty("acknowledged", static_cast<int>(acknowledged));
}
