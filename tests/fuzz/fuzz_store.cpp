// Fuzzes the store's operations with any names and values: each input line is one store command
// ("name<TAB>argument", through the command dispatch as the movie sends it) or a raw read
// ("read<TAB>key<TAB>value name"), on a store in memory. Besides crashes it checks that what a
// write stored reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "host/bridge.h"
#include "host/integer_text.h"
#include "host/store.h"
#include "host/window_state.h"
#include "tests/fuzz/fuzz_lines.h"

namespace {

using orvik::host::Reply;
using orvik::host::Store;
using Op = Reply (Store::*)(const std::string&);

// Per-mode writers and the reader that answers for the same value.
const std::map<std::string, Op> kReadBack = {
    {"setLevel", &Store::get_level},         {"setTime", &Store::get_time},
    {"setBombs", &Store::get_bombs},         {"setCages", &Store::get_cages},
    {"setGameScore", &Store::get_game_score},
};

std::string reply_value(const Reply& reply, const std::string& name) {
  for (const auto& [n, v] : reply) {
    if (n == name) return v;
  }
  return "<none>";
}

void expect(bool ok) {
  if (!ok) std::abort();
}

// What the operation just done must have left in the store.
void check_written(Store& store, const std::string& op, const std::string& arg) {
  const bool number = orvik::host::integer_text(arg).has_value();
  // The writers keep any text but the two the command dispatch voids.
  const bool stored = arg != "undefined" && arg != "NaN";
  const std::string volume = arg.empty() ? "100" : arg;  // an empty volume reads as the default
  const bool has_record = !store.get_pl_scores(store.current_player()).empty();
  const bool has_mode = store.game_type() >= 0 && store.game_type() <= 2;
  if (op == "setLastPlayer" || (op == "newPlayer" && arg.find_first_of(",;|") == std::string::npos)) {
    std::string last;
    expect(store.read_value("Players", "Last player", &last) && last == arg);
    expect(store.current_player() == arg);
  } else if (op == "setSoundVolume" && stored) {
    expect(reply_value(store.get_volumes(""), "volumeSound") == volume);
  } else if (op == "setMusicVolume" && stored) {
    expect(reply_value(store.get_volumes(""), "volumeMusic") == volume);
  } else if (auto reader = kReadBack.find(op); reader != kReadBack.end() && stored && has_record && has_mode) {
    const Reply reply = (store.*reader->second)(store.current_player());
    expect(reply.size() == 1 && reply[0].second == arg);
  } else if (op == "SaveAdvScore" && stored && has_record) {
    expect(reply_value(store.get_pl_scores(store.current_player()), "adv_score") == arg);
  } else if (op == "saveScore" && number && has_mode) {
    // The table is stored sorted, highest first.
    static const char* const kTables[] = {"Adventure", "Speed", "Logic"};
    long previous = 2147483648L;
    for (int row = 0; row < 10; ++row) {
      std::string score;
      const std::string key = std::string("High Score\\") + kTables[store.game_type()] + " Game\\" + std::to_string(row);
      expect(store.read_value(key, "score", &score));
      const auto n = orvik::host::integer_text(score);
      expect(n && *n <= previous);
      previous = *n;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Store store(":memory:");
  store.first_start_defaults();
  auto ignore = [](const std::string&, const std::string&) {};
  orvik::host::WindowState window(ignore);
  orvik::host::Bridge bridge(store, window, nullptr, ignore, [] {});
  for (const auto& [op, arg] : orvik::fuzz::command_lines(data, size)) {
    if (op == "read") {
      const std::size_t tab = arg.find('\t');
      std::string value;
      store.key_exists(arg.substr(0, tab));
      store.read_value(arg.substr(0, tab), tab == std::string::npos ? "" : arg.substr(tab + 1), &value);
      continue;
    }
    bridge.command(op, arg);
    // The movie's words for a missing value void the command.
    if (arg != "undefined" && arg != "NaN") check_written(store, op, arg);
  }
  return 0;
}
