// Whole games played through the menus on the real movie, bridge and store, by a simple player
// that checks the game's promises at every step (board_bot.h). CI plays a few adventures and
// endless games; ORVIK_SOAK=N plays N times as many, for a soak run. A failure names its seed
// and tick: ORVIK_SEED=S plays that seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_bot.h"
#include "game/adventure_map.h"
#include "movie/movie.h"
#include "movie/root/root.h"
#include "ui/button.h"
#include "player.h"
#include "soak.h"

using namespace orvik;
using namespace orvik::play;

// CI plays the first eight sub-levels of four adventures; a soak plays whole campaigns.
TEST(Play, AdventuresFromTheFirstSubLevelNeverStickOrBreakTheBoard) {
  const int per_seed = soak() > 1 ? 64 : 8;
  int sublevels = 0, shots = 0, games = 0, resumes = 0, highest = 0;
  for (uint64_t seed : seeds(4 * soak())) {
    Player player(seed);
    BoardBot bot(player, seed);
    try {
      bot.play_adventures(per_seed, 3);
    } catch (const PlayFailure& f) {
      ADD_FAILURE() << f.what();
    }
    sublevels += bot.sublevels_finished();
    shots += bot.shots();
    games += bot.games();
    resumes += bot.resumes();
    highest = std::max(highest, bot.highest_level());
  }
  std::cout << "[ play     ] adventures: " << sublevels << " sub-levels in " << games << " games, " << shots
            << " shots, " << resumes << " saved and continued, highest level " << highest << "\n";
}

TEST(Play, EndlessGamesNeverStickOrBreakTheBoard) {
  const int levels = soak() > 1 ? 16 : 4;
  int shots = 0;
  for (uint64_t seed : seeds(3 * soak())) {
    Player player(seed);
    BoardBot bot(player, seed);
    try {
      bot.play_endless(levels);
    } catch (const PlayFailure& f) {
      ADD_FAILURE() << f.what();
    }
    shots += bot.shots();
  }
  std::cout << "[ play     ] endless: " << shots << " shots\n";
}

// The time bar saved from the pause menu comes back when the game is continued: the store keeps
// the text the save sent, fraction and all, and the game takes its whole part.
TEST(Play, ASavedAdventureContinuesWithTheTimeItSaved) {
  Player player(7);
  BoardBot bot(player, 7);
  try {
    ASSERT_TRUE(player.start_adventure(false));
    ASSERT_TRUE(bot.play([&] { return bot.shots() >= 6; }));
    const double time = player.board_game()->time;
    const auto sent = player.save_from_pause_menu();
    const std::string saved = Player::argument_of(sent, "setTime");
    EXPECT_EQ(saved, rt::number_text(time));
    EXPECT_NE(saved.find('.'), std::string::npos) << "a bar drained by ticks carries a fraction";
    std::string stored;
    ASSERT_TRUE(player.game().host().store().read_value("Players\\Player 1", "TimeAdventure", &stored));
    EXPECT_EQ(stored, saved);

    ASSERT_TRUE(player.start_adventure(true));
    game::GameClip* g = player.board_game();
    ASSERT_TRUE(player.wait_for([&] { return g->map() && Player::shown(g->map()->play_btn()); }, 200));
    EXPECT_EQ(g->time, std::floor(time));
    player.click(*g->map()->play_btn());
    ASSERT_TRUE(player.wait_for([&] { return g->current_frame() == game::kFrameGun; }, 200));
    EXPECT_EQ(g->time, std::floor(time));  // the board of a continued game keeps the saved bar
  } catch (const PlayFailure& f) {
    FAIL() << f.what();
  }
}

// Escape is a key press like any other on the logos: it skips each one's hold, as a click does,
// and neither pauses nor quits anything.
TEST(Play, EscapeSkipsTheLogos) {
  auto ticks_to_main = [](bool press_escape) {
    Player player(3);
    while (player.stage().root().current_frame() < movie::kMainFrame && player.ticks() < 400) {
      if (press_escape) player.game().escape();
      player.tick();
    }
    EXPECT_FALSE(player.game().exited());
    return player.ticks();
  };
  const uint64_t waited = ticks_to_main(false), skipped = ticks_to_main(true);
  EXPECT_LT(waited, 400u);
  EXPECT_LT(skipped + 60, waited) << "two holds skipped";
}
