// High-score screen: the three tables of ten, the result just made, and the player's last result.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "movie/menus/screen.h"

namespace orvik::movie {

// The tables as the host sent them: for each kind (0 adventure, 1 speed, 2 logic) ten names and
// ten scores, best first; a missing entry or piece is nullopt.
struct ScoreTables {
  std::array<std::vector<std::optional<std::string>>, 3> players_arr, scores_arr;
};
inline constexpr int kScoreLines = 10;

// Reads the host's `hisco` reply: tables split at "|", entries at ";", name and score at ",".
ScoreTables parse_hisco(const std::string& hisco);

class ScoreLine;
class ScoreTab;

class HighScores : public Screen {
 public:
  explicit HighScores(Menu& menu);

  // The table on show (0..2), or -1 before the host's tables have come.
  int shown() const { return shown_; }
  void show_table(int t);

 private:
  void enter() override;
  void tick();

  std::array<ScoreTab*, 3> tabs_{};
  std::array<ScoreLine*, kScoreLines> lines_{};
  rt::Clip* res_ = nullptr;
  rt::TextField* res_text_ = nullptr;
  std::optional<ScoreTables> tables_;
  int shown_ = -1;
};

}  // namespace orvik::movie
