// The board's points read-out as the driver's `tree` shows it, on the real movie and host: the
// adventure's first board often holds groups that burst on its first pass, before any shot;
// that pass's points stand on the board as "+N" at once.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "movie/movie.h"
#include "new_adventure_script.h"
#include "tools/drive/driver.h"

using namespace orvik;

namespace {

// Menus to a new adventure, then the tree two ticks into the first pass.
const std::string kScript = std::string(test_scripts::kNewAdventureToFirstBoard) + R"(
tick 2
tree
)";

struct Entry {
  bool visible = false;
  double alpha = 0;
  std::string text;
};

// The tree's entries by path (the driver's one-line JSON, read just as far as these fields).
std::map<std::string, Entry> read_tree(const std::string& out) {
  std::map<std::string, Entry> tree;
  const auto at = out.find("\"tree\":[");
  if (at == std::string::npos) return tree;
  const std::string line = out.substr(at, out.find('\n', at) - at);
  auto field = [](const std::string& entry, const std::string& name) -> std::string {
    const auto k = entry.find("\"" + name + "\":");
    if (k == std::string::npos) return {};
    auto v = k + name.size() + 3;
    if (entry[v] == '"') return entry.substr(v + 1, entry.find('"', v + 1) - v - 1);
    return entry.substr(v, entry.find_first_of(",}", v) - v);
  };
  for (size_t k = line.find("{\"path\":"); k != std::string::npos; k = line.find("{\"path\":", k + 1)) {
    const std::string entry = line.substr(k, line.find("{\"path\":", k + 1) - k);
    Entry e;
    e.visible = field(entry, "visible") == "true";
    e.alpha = std::stod(field(entry, "alpha"));
    e.text = field(entry, "text");
    tree[field(entry, "path")] = e;
  }
  return tree;
}

// The entry and every clip above it are shown.
bool seen(const std::map<std::string, Entry>& tree, const std::string& path) {
  for (std::string p = path; !p.empty(); p = p.substr(0, p.find_last_of('.') == std::string::npos ? 0 : p.find_last_of('.'))) {
    auto it = tree.find(p);
    if (it == tree.end() || !it->second.visible || it->second.alpha <= 0) return false;
  }
  return true;
}

}  // namespace

TEST(DriverWithTheMovie, AFirstPassThatScoresShowsItsPointsInTheTree) {
  int scored = 0;
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::istringstream script(kScript);
    std::ostringstream out, err;
    drive::DriverOptions options;
    options.seed = static_cast<uint64_t>(seed);
    ASSERT_EQ(drive::run_driver(options, script, out, err, movie::build_movie), 0) << err.str();
    const auto tree = read_tree(out.str());
    ASSERT_TRUE(tree.count("root.game.score")) << "no game on the stage";
    const std::string score = tree.at("root.game.score").text;
    int shown = 0;
    for (const auto& [path, e] : tree) {
      if (e.text.rfind('+', 0) == 0 && seen(tree, path)) {
        EXPECT_EQ(e.text, "+" + score) << path;
        ++shown;
      }
    }
    EXPECT_EQ(shown, score == "0" ? 0 : 1);
    scored += score != "0";
  }
  EXPECT_GT(scored, 0);  // some first boards burst at once
}
