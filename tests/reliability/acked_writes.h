// What a killed game had acknowledged saving, and the check that a store still holds all of it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/store.h"

namespace orvik::reliability {

// A stored number must lie in [low, high]: `low` is the last acknowledged value (or the start
// value), `high` the largest value the game may have sent since, acknowledged or not.
struct Bounds {
  long low = 0;
  long high = 0;
};

// The writer's rounds all follow one pattern: `newPlayer` for the round's player, then for
// n = first, first + 1, ... the saving commands of kSaves, each with n. Values only grow, from
// round to round too, so a store that lost an acknowledged write holds a value below its bound.
class AckedWrites {
 public:
  static constexpr const char* kSaves[] = {"setLevel", "setTime", "setGameScore", "setSoundVolume", "saveScore"};

  // A new writer round is about to start.
  void start_round(const std::string& player, long first);
  // The command returned in the writer: it was acknowledged.
  void acknowledged(const std::string& command, const std::string& arg);
  int count() const { return count_; }

  // What the store lacks or holds wrongly; empty when every acknowledged write is there.
  std::vector<std::string> check(host::Store& store) const;

 private:
  struct Player {
    std::map<std::string, Bounds> values;  // by the command that saves it ("setLevel", ...)
  };

  int count_ = 0;
  long round_first_ = 0;
  std::vector<std::string> players_;  // acknowledged newPlayer names, in order
  std::map<std::string, Player> records_;
  std::string current_;                           // the last acknowledged new player
  std::set<std::string> last_player_may_be_{""};  // what "Last player" may hold now
  Bounds volume_{100, 100};                       // first start stores "100"
  Bounds best_score_{5000, 5000};                 // the default adventure table's top row
};

}  // namespace orvik::reliability
