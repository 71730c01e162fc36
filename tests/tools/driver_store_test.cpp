// The game's saves as a new player meets them: orvik-drive (the real movie, bridge and store) in
// its own process, with the player's environment (HOME, XDG_DATA_HOME, the folder it is started
// from) set per case. Whatever state the data folder is in, the player reaches the main menu and
// sees what became of the saves, and nothing is written where the game was started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/store_lock.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDriver = fs::path(ORVIK_RUN_DIR) / "orvik-drive";

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.insert(entry.path().string());
  return names;
}

bool running_as_root() { return ::geteuid() == 0; }

struct DriveRun {
  int status = -1;
  std::string out, err;
};

// Runs orvik-drive with exactly `env`, from the folder `cwd`, on `script`. As root with
// `unprivileged`, the driver runs as "nobody", for whom everything root made is read-only.
DriveRun drive(const fs::path& cwd, const std::vector<std::string>& env, const std::vector<std::string>& args,
          const std::string& script, const fs::path& scratch, bool unprivileged = false) {
  const fs::path script_file = scratch / "script.txt", out_file = scratch / "out.txt", err_file = scratch / "err.txt";
  write_file(script_file, script);
  // A copy of the driver in the scratch folder, which "nobody" can reach wherever the build is.
  fs::path driver = kDriver;
  if (unprivileged && running_as_root()) {
    driver = scratch / "orvik-drive";
    fs::copy_file(kDriver, driver, fs::copy_options::overwrite_existing);
  }
  std::vector<std::string> argv_text{driver.string(), "--script", script_file.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = env;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(120);
    if (unprivileged && running_as_root() && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(121);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(122);
  }
  ::close(out);
  ::close(err);
  DriveRun run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = read_file(out_file);
  run.err = read_file(err_file);
  return run;
}

// From the start to the name entry, a name, OK, and the main menu's tree.
constexpr const char* kNewPlayer = "tick 185\ntext Игрок\ntick 2\nmove 400 337\ndown\nup\ntick 3\ntree\n";
// A returning player: the main menu's tree once it has the host's answers.
constexpr const char* kReturning = "tick 186\ntree\n";

// One clip of the printed tree, as its JSON text.
std::string tree_entry(const std::string& out, const std::string& path) {
  const std::string key = "{\"path\":\"" + path + "\",";
  const auto at = out.rfind(key);
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('}', at) - at + 1);
}

// A text the player can see: the clip and every clip above it visible.
bool shown(const std::string& out, const std::string& path, const std::string& text) {
  const std::string entry = tree_entry(out, path);
  if (entry.find("\"text\":\"" + text + "\"") == std::string::npos) return false;
  for (std::string p = path; !p.empty(); p = p.substr(0, p.rfind('.') == std::string::npos ? 0 : p.rfind('.'))) {
    if (tree_entry(out, p).find("\"visible\":true") == std::string::npos) return false;
  }
  return true;
}

std::string var_written(const std::string& out, const std::string& name) {
  const std::string key = "\"var\":\"" + name + "\",\"value\":\"";
  const auto at = out.find(key);
  if (at == std::string::npos) return "<never written>";
  return out.substr(at + key.size(), out.find('"', at + key.size()) - at - key.size());
}

class DriverStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = orvik::test::fresh_temp_dir("orvik-saves");
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    started_in = root / "started-in";
    scratch = root / "scratch";
    fs::create_directories(started_in);
    fs::create_directories(scratch);
    fs::permissions(scratch, fs::perms::all);  // the driver's output, whoever it runs as
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root, ec);
  }

  fs::path root, started_in, scratch;
};

TEST_F(DriverStoreTest, WithoutAUsableDataFolderANewPlayerReachesTheMenuAndIsTold) {
  struct Case {
    const char* name;
    std::function<std::vector<std::string>()> env;
    bool unprivileged;
    const char* notice;  // how the line begins
  };
  const Case cases[] = {
      {"neither HOME nor XDG_DATA_HOME", [] { return std::vector<std::string>{}; }, false,
       "Прогресс не сохранится: не задана домашняя папка (HOME)"},
      {"relative folders only", [] { return std::vector<std::string>{"HOME=home", "XDG_DATA_HOME=."}; }, false,
       "Прогресс не сохранится: не задана домашняя папка (HOME)"},
      {"XDG_DATA_HOME names a file",
       [&] {
         write_file(root / "a-file", "x");
         return std::vector<std::string>{"XDG_DATA_HOME=" + (root / "a-file").string()};
       },
       false, "Прогресс не сохранится: "},
      {"a read-only data folder",
       [&] {
         fs::create_directories(root / "ro");
         if (!running_as_root()) fs::permissions(root / "ro", fs::perms::owner_write, fs::perm_options::remove);
         return std::vector<std::string>{"XDG_DATA_HOME=" + (root / "ro").string()};
       },
       true, "Прогресс не сохранится: папка "},
      {"the store file is a folder",
       [&] {
         fs::create_directories(root / "data" / "StoneQuill" / "Orvik" / "store.sqlite");
         return std::vector<std::string>{"HOME=" + (root / "home").string(), "XDG_DATA_HOME=" + (root / "data").string()};
       },
       false, "Прогресс не сохранится: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::vector<std::string> env = c.env();
    const auto before = listing(started_in);
    const DriveRun run = drive(started_in, env, {"--user-store"}, kNewPlayer, scratch, c.unprivileged);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string notice = var_written(run.out, "store_notice");
    EXPECT_EQ(notice.rfind(c.notice, 0), 0u) << notice;
    EXPECT_NE(run.err.find("without saving"), std::string::npos) << run.err;
    // The main menu, greeting the new player, with the notice on it.
    EXPECT_NE(tree_entry(run.out, "root.menu").find("\"frame\":1,"), std::string::npos);
    EXPECT_TRUE(shown(run.out, "root.menu.welcome_text", "Добро пожаловать, Игрок!")) << run.out.substr(0, 400);
    EXPECT_TRUE(shown(run.out, "root.menu.notices.store_notice", notice));
    EXPECT_EQ(listing(started_in), before);
  }
}

TEST_F(DriverStoreTest, ThePlayersFolderKeepsTheSavesAndCopiesOfThem) {
  const std::vector<std::string> env{"HOME=" + (root / "home").string()};
  DriveRun run = drive(started_in, env, {"--user-store"}, kNewPlayer, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(var_written(run.out, "store_notice"), "<never written>");
  EXPECT_FALSE(shown(run.out, "root.menu.notices.store_notice", ""));
  const fs::path folder = root / "home" / ".local" / "share" / "StoneQuill" / "Orvik";
  EXPECT_TRUE(fs::is_regular_file(folder / "store.sqlite"));
  EXPECT_FALSE(fs::is_empty(folder / "backups"));

  run = drive(started_in, env, {"--user-store"}, kReturning, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(shown(run.out, "root.menu.welcome_text", "Добро пожаловать, Игрок!"));
  EXPECT_TRUE(listing(started_in).empty());
}

// The bar: a store made unreadable between two runs comes back from the game's own backup with
// its players, and the player is told.
TEST_F(DriverStoreTest, AStoreDamagedBetweenRunsComesBackFromItsBackup) {
  const fs::path store = root / "store.sqlite";
  DriveRun run = drive(started_in, {}, {"--store", store.string()}, kNewPlayer, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string bytes = read_file(store);
  std::fill(bytes.begin(), bytes.end(), '\x5A');
  write_file(store, bytes);

  run = drive(started_in, {}, {"--store", store.string()}, kReturning, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string notice = var_written(run.out, "store_notice");
  EXPECT_EQ(notice.rfind("Сохранения были повреждены и восстановлены из копии от ", 0), 0u) << notice;
  EXPECT_TRUE(shown(run.out, "root.menu.notices.store_notice", notice));
  EXPECT_TRUE(shown(run.out, "root.menu.welcome_text", "Добро пожаловать, Игрок!"));
  EXPECT_NE(run.err.find("took its place"), std::string::npos) << run.err;
  bool aside = false;
  for (const auto& entry : fs::directory_iterator(root)) {
    aside = aside || (entry.path().filename().string().rfind("store.sqlite.damaged-", 0) == 0 &&
                      read_file(entry.path()) == bytes);
  }
  EXPECT_TRUE(aside);
}

// One game per store: while another process holds the store, the driver refuses with a clear
// error and touches nothing.
TEST_F(DriverStoreTest, AStoreInUseIsRefusedWithoutBeingTouched) {
  const fs::path store = root / "store.sqlite";
  DriveRun run = drive(started_in, {}, {"--store", store.string()}, kNewPlayer, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = read_file(store);
  const auto files = listing(root / "backups");
  {
    orvik::host::StoreLock other_game(store.string());
    run = drive(started_in, {}, {"--store", store.string()}, kNewPlayer, scratch);
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("orvik-drive: the store " + store.string() + " is in use by another copy of the game"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read_file(store), bytes);
  EXPECT_EQ(listing(root / "backups"), files);
  EXPECT_FALSE(fs::exists(store.string() + "-wal"));
}

}  // namespace
