// A whole adventure through the driver: from the menus to game over by waiting, and the score
// in the store's adventure table afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/store.h"
#include "movie/movie.h"
#include "new_adventure_script.h"
#include "tools/drive/driver.h"

using namespace orvik;
namespace fs = std::filesystem;

namespace {

// Menus to a new adventure, then a long wait while the time bar runs out, and the end panel's OK.
const std::string kScript = std::string(test_scripts::kNewAdventureToFirstBoard) + R"(
tick 6000
move 400 375
down
up
tick 10
)";

}  // namespace

TEST(DriverWithTheMovie, AnAdventureWaitedOutEndsWithItsScoreInTheTable) {
  const fs::path dir = fs::temp_directory_path() / ("orvik-adventure-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "store.sqlite").string();
  {
    // A table whose rows all hold 10 points, so any real game qualifies.
    host::Store store(path);
    store.get_high_score("");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE vals SET value = '10' WHERE name = 'score' AND path LIKE 'High Score\\Adventure Game\\%'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  std::istringstream script(kScript);
  std::ostringstream out, err;
  drive::DriverOptions options;
  options.store_path = path;
  ASSERT_EQ(drive::run_driver(options, script, out, err, movie::build_movie), 0) << err.str();

  // Game over sent the score, and the records screen showed it.
  const std::string log = out.str();
  const auto sent = log.find("\"cmd\":\"saveScore\",\"arg\":\"");
  ASSERT_NE(sent, std::string::npos) << "the game never ended";
  const auto arg = sent + 25;
  const std::string score = log.substr(arg, log.find('"', arg) - arg);
  EXPECT_GT(std::stoi(score), 10);
  EXPECT_NE(log.find("\"cmd\":\"SaveAdvScore\",\"arg\":\"" + score + "\""), std::string::npos);

  host::Store store(path);
  std::string name, stored;
  ASSERT_TRUE(store.read_value("High Score\\Adventure Game\\0", "name", &name));
  ASSERT_TRUE(store.read_value("High Score\\Adventure Game\\0", "score", &stored));
  EXPECT_EQ(name, "Игрок");
  EXPECT_EQ(stored, score);
  fs::remove_all(dir);
}
