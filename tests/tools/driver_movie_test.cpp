// The driver running the game's own movie: what crosses the bridge from start to the menus.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "movie/movie.h"
#include "tools/drive/driver.h"

using namespace orvik;

// Runs the real movie for 183 ticks and compares its whole ordered list of commands, each cut down
// to "tick name arg", with a fixed list. An extra, missing or reordered command fails the test,
// and so does one sent on another tick.
TEST(DriverWithTheMovie, StartUpReachesTheMenusWithTheirMusic) {
  std::istringstream script("tick 183\n");
  std::ostringstream out, err;
  ASSERT_EQ(drive::run_driver({}, script, out, err, movie::build_movie), 0) << err.str();
  // The commands in order, with the tick each was sent on.
  std::vector<std::string> commands;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find("\"cmd\":");
    if (at == std::string::npos) continue;
    // The number starts after the five characters {"t": and ends at the first comma, so
    // {"t":181,"cmd":... gives "181".
    const std::string tick = line.substr(5, line.find(',') - 5);
    const auto name_end = line.find('"', at + 7);
    const auto arg_at = line.find("\"arg\":\"") + 7;
    // An empty argument still leaves the joining space, which is why "0 Init " below ends in one.
    commands.push_back(tick + " " + line.substr(at + 7, name_end - at - 7) + " " +
                       line.substr(arg_at, line.rfind('"') - arg_at));
  }
  const std::vector<std::string> expected = {
      "0 Init ",                   "1 Init ",                    "181 PlayLoop Music.mo3",
      "181 SelectFile Music.mo3",  "181 SetVolume 0",            "181 getVolumes ",
      "181 getLastPlayer ",        "181 getHighScore ",          "181 getPlayers ",
      "182 SelectFile Music.mo3",  "182 SetVolume 0",            "182 SelectFile Music.mo3",
      "182 SetTrack_0 Music.mo3",  "182 SelectFile Music.mo3",   "182 SetVolume 64",
  };
  EXPECT_EQ(commands, expected);
}
