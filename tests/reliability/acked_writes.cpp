// What a killed game had acknowledged saving, checked against the store it left behind.
#include "tests/reliability/acked_writes.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "host/integer_text.h"

namespace orvik::reliability {
namespace {

using host::Reply;
using host::Store;

// The per-player saves and the query that reads each back; newPlayer's start value first.
struct PlayerValue {
  const char* save;
  Reply (Store::*query)(const std::string&);
  long start;
};
constexpr PlayerValue kPlayerValues[] = {
    {"setLevel", &Store::get_level, 1},
    {"setTime", &Store::get_time, 96},
    {"setGameScore", &Store::get_game_score, 0},
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, separator)) items.push_back(item);
  if (text.empty() || text.back() == separator) items.emplace_back();
  return items;
}

std::string only_reply(const Reply& reply) { return reply.empty() ? "<no reply>" : reply.front().second; }

// "" when `text` is a number within `bounds`, else what is wrong with it.
std::string out_of_bounds(const std::string& what, const std::string& text, const Bounds& bounds) {
  const auto n = host::integer_text(text);
  if (n && *n >= bounds.low && *n <= bounds.high) return "";
  std::ostringstream out;
  out << what << " is \"" << text << "\", expected " << bounds.low;
  if (bounds.high != bounds.low) out << ".." << bounds.high;
  return out.str();
}

// The highest score in the adventure table of a `hisco` reply.
std::optional<long> best_adventure_score(const std::string& hisco) {
  std::optional<long> best;
  for (const std::string& row : split(hisco.substr(0, hisco.find('|')), ';')) {
    const auto score = host::integer_text(row.substr(row.rfind(',') + 1));
    if (!score) return std::nullopt;
    best = std::max(best.value_or(*score), static_cast<long>(*score));
  }
  return best;
}

}  // namespace

void AckedWrites::start_round(const std::string& player, long first) {
  round_first_ = first;
  // The round's first commands may land without their acknowledgement reaching us, and so may
  // the last command of every earlier round.
  last_player_may_be_.insert(player);
  volume_.high = std::max(volume_.high, first);
  best_score_.high = std::max(best_score_.high, first);
}

void AckedWrites::acknowledged(const std::string& command, const std::string& arg) {
  ++count_;
  if (command == "newPlayer") {
    players_.push_back(arg);
    current_ = arg;
    last_player_may_be_ = {arg};
    for (const PlayerValue& value : kPlayerValues) records_[arg].values[value.save] = {value.start, round_first_};
    return;
  }
  const auto n = host::integer_text(arg);
  if (!n) return;
  // The next command of the same kind would carry n + 1.
  const Bounds bounds{*n, *n + 1L};
  if (command == "setSoundVolume") {
    volume_ = bounds;
  } else if (command == "saveScore") {
    best_score_ = bounds;
  } else if (auto record = records_.find(current_); record != records_.end()) {
    auto value = record->second.values.find(command);
    if (value != record->second.values.end()) value->second = bounds;
  }
}

std::vector<std::string> AckedWrites::check(Store& store) const {
  std::vector<std::string> problems;
  auto expect = [&problems](std::string problem) {
    if (!problem.empty()) problems.push_back(std::move(problem));
  };

  const std::vector<std::string> listed = split(only_reply(store.get_players("")), ',');
  if (!last_player_may_be_.count(listed.front())) expect("the last player is \"" + listed.front() + "\"");
  for (const std::string& player : players_) {
    if (std::find(listed.begin() + 1, listed.end(), player) == listed.end()) expect(player + " is not listed");
  }
  for (const auto& [player, record] : records_) {
    for (const PlayerValue& value : kPlayerValues) {
      expect(out_of_bounds(player + "'s " + value.save, only_reply((store.*value.query)(player)),
                           record.values.at(value.save)));
    }
  }
  expect(out_of_bounds("the sound volume", only_reply(store.get_volumes("")), volume_));
  const std::string hisco = only_reply(store.get_high_score(""));
  const auto best = best_adventure_score(hisco);
  if (!best) {
    expect("the adventure table is unreadable: " + hisco);
  } else {
    expect(out_of_bounds("the best adventure score", std::to_string(*best), best_score_));
  }
  return problems;
}

}  // namespace orvik::reliability
