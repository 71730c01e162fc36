// Store: players, progress, volumes and high scores, against a real SQLite file (the file itself:
// store_file_test.cpp).
#include "host/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/host/raw_db.h"
#include "tests/temp_dir.h"

using orvik::host::Reply;
using orvik::host::Store;
using orvik::test::RawDb;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = orvik::test::fresh_temp_dir("orvik-store").string();
    path = (fs::path(dir) / "store.sqlite").string();
    store = std::make_unique<Store>(path);
    ASSERT_TRUE(store->open());
  }
  void TearDown() override {
    store.reset();
    fs::remove_all(dir);
  }

  // A value as the store holds it, or "<absent>".
  std::string value(const std::string& key, const std::string& name) {
    std::string text;
    return store->read_value(key, name, &text) ? text : "<absent>";
  }
  // Creates a player the way the profile screen does: list first, then add.
  void add_player(const std::string& name) {
    store->get_players("");
    store->new_player(name);
  }
  std::string dump() { return RawDb(path).dump(); }
  // The tables as the store holds them; the reply keeps the stored row order.
  std::string hisco() {
    const Reply reply = store->get_high_score("");
    return reply.size() == 1 ? reply[0].second : "<no reply>";
  }

  std::string dir;
  std::string path;
  std::unique_ptr<Store> store;
};

std::vector<std::string> default_rows() {
  std::vector<std::string> rows;
  for (int r = 0; r < 10; ++r) rows.push_back("Bug" + std::to_string(r + 1) + "," + std::to_string(5000 - 500 * r));
  return rows;
}

std::string join(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
  return text;
}

const std::string kDefaultTable = join(default_rows(), ";");
const std::string kDefaultHisco = kDefaultTable + "|" + kDefaultTable + "|" + kDefaultTable;

// An adventure table stored out of order, with ties, an absent name and an empty score.
void plant_unsorted_adventure(RawDb& raw) {
  const char* scores[] = {"100", "300", "200", "300", "", "50", "300", "10", "20", "30"};
  raw.plant_key("High Score");
  raw.plant_key("High Score\\Adventure Game");
  for (int r = 0; r < 10; ++r) {
    const std::string key = "High Score\\Adventure Game\\" + std::to_string(r);
    raw.plant_key(key);
    if (r != 4) raw.plant(key, "name", std::string(1, 'A').append(std::to_string(r)));
    raw.plant(key, "score", scores[r]);
  }
}
const std::string kUnsortedAdventure = "A0,100;A1,300;A2,200;A3,300;,0;A5,50;A6,300;A7,10;A8,20;A9,30";

// ---------------------------------------------------------------------------------------------
// High scores

TEST_F(StoreTest, FirstHighScoreRequestCreatesTheDefaultTables) {
  EXPECT_EQ(store->get_high_score(""), (Reply{{"hisco", kDefaultHisco}}));
  for (const char* table : {"Adventure", "Speed", "Logic"}) {
    const std::string row9 = std::string("High Score\\") + table + " Game\\9";
    EXPECT_EQ(value(row9, "name"), "Bug10");
    EXPECT_EQ(value(row9, "score"), "500");
  }
  EXPECT_EQ(hisco(), kDefaultHisco);
}

TEST_F(StoreTest, SaveScoreReplacesTheLastRowOnlyWhenBeaten) {
  struct Case {
    const char* score;
    int lands_at;  // row of the new entry, -1 when it does not qualify
    const char* shown;
  };
  const Case cases[] = {
      {"500", -1, ""},            // equal to the last row is not enough
      {"501", 9, "501"},          // replaces Bug10
      {"6000", 0, "6000"},        // goes to the top, Bug10 leaves
      {"4500", 2, "4500"},        // a tie goes below the row already there
      {"+0501", 9, "501"},        // stored back as a plain decimal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    TearDown();
    SetUp();
    store->set_player("Zed");
    store->get_high_score("");
    EXPECT_EQ(store->save_score(c.score), Reply{});
    std::vector<std::string> rows = default_rows();
    if (c.lands_at >= 0) {
      rows.pop_back();
      rows.insert(rows.begin() + c.lands_at, std::string("Zed,") + c.shown);
    }
    EXPECT_EQ(hisco(), join(rows, ";") + "|" + kDefaultTable + "|" + kDefaultTable);
  }
}

TEST_F(StoreTest, SaveScoreSortsTheStoredTableStablyEvenWhenTheScoreDoesNotQualify) {
  {
    RawDb raw(path);
    plant_unsorted_adventure(raw);
  }
  // The reply shows rows as stored; only saving writes them back sorted.
  EXPECT_EQ(hisco(), kUnsortedAdventure + "|" + kDefaultTable + "|" + kDefaultTable);
  store->set_player("Zed");
  store->save_score("0");
  EXPECT_EQ(hisco(), "A1,300;A3,300;A6,300;A2,200;A0,100;A5,50;A9,30;A8,20;A7,10;,0|" + kDefaultTable + "|" +
                         kDefaultTable);
}

TEST_F(StoreTest, SpeedGameSavesOnlyIntoTheSpeedTable) {
  {
    RawDb raw(path);
    plant_unsorted_adventure(raw);
  }
  store->set_game_type("1");
  store->set_player("Zed");
  store->save_score("6000");
  std::vector<std::string> speed = default_rows();
  speed.pop_back();
  speed.insert(speed.begin(), "Zed,6000");
  // The adventure table would come back sorted had it been written.
  EXPECT_EQ(hisco(), kUnsortedAdventure + "|" + join(speed, ";") + "|" + kDefaultTable);
}

TEST_F(StoreTest, ScoreThatIsNotANumberFailsLoadingAndChangesNothing) {
  {
    RawDb raw(path);
    // Loading reaches this row only after creating the missing adventure rows and speed rows 0-4.
    raw.plant_key("High Score\\Speed Game");
    raw.plant("High Score\\Speed Game\\5", "name", "Eve");
    raw.plant("High Score\\Speed Game\\5", "score", "12x");
  }
  const std::string before = dump();
  store->set_player("Zed");
  EXPECT_EQ(store->get_high_score(""), Reply{});
  EXPECT_EQ(store->save_score("9999"), Reply{});
  EXPECT_EQ(dump(), before);
  // The failed commands left no transaction behind: another writer gets in at once.
  RawDb other(path, 0);
  EXPECT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_DONE);
  EXPECT_EQ(other.run("ROLLBACK"), SQLITE_DONE);
}

// ---------------------------------------------------------------------------------------------
// Players

TEST_F(StoreTest, FreshStoreHasNoPlayers) {
  EXPECT_EQ(store->get_players(""), (Reply{{"players", ""}}));
  EXPECT_FALSE(store->key_exists("Players"));  // listing does not create the list

  EXPECT_EQ(store->get_last_player(""), (Reply{{"last_player", "undefined"}}));
  EXPECT_TRUE(store->key_exists("Players"));
  EXPECT_EQ(store->current_player(), "undefined");

  store->set_last_player("");
  EXPECT_EQ(store->get_last_player(""), (Reply{{"last_player", "undefined"}}));
}

TEST_F(StoreTest, ListWithoutLastPlayerStartsWithAnEmptyItem) {
  {
    RawDb raw(path);
    raw.plant_key("");
    raw.plant_key("Players");
    raw.plant("Players\\Player 1", "Name", "Ann");
    raw.plant("Players\\Player 2", "Name", "Bob");
  }
  store->set_player("Someone");
  EXPECT_EQ(store->get_players(""), (Reply{{"players", ",Ann,Bob"}}));
  EXPECT_EQ(store->current_player(), "");
}

TEST_F(StoreTest, NewPlayerGoesAfterTheHighestLivePlayer) {
  add_player("Ann");
  add_player("Bob");
  store->get_players("");
  store->delete_player("Bob");
  // "Last player" still names Bob, and the current player follows it.
  EXPECT_EQ(value("Players", "Last player"), "Bob");
  EXPECT_EQ(store->current_player(), "Bob");
  store->new_player("Cy");
  EXPECT_EQ(value("Players\\Player 2", "Name"), "deleted");
  EXPECT_EQ(value("Players\\Player 3", "Name"), "Cy");
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Cy,Ann,Cy"}}));
  EXPECT_EQ(store->current_player(), "Cy");
}

TEST_F(StoreTest, NewPlayerWritesStartValues) {
  store->new_player("Ann");
  EXPECT_EQ(store->current_player(), "Ann");
  EXPECT_EQ(value("Players", "Last player"), "Ann");
  const std::pair<const char*, const char*> expected[] = {
      {"Name", "Ann"},           {"LevelAdventure", "1"}, {"LevelSpeed", "1"},    {"LevelLogic", "1"},
      {"TimeAdventure", "96"},   {"ScoreAdventure", "0"}, {"AdvScore", "0"},      {"EndlScore", "0"},
      {"PuzzScore", "0"},        {"TimeSpeed", "<absent>"}, {"ScoreLogic", "<absent>"},
      {"BombsAdventure", "<absent>"}, {"CagesAdventure", "<absent>"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(value("Players\\Player 1", name), text) << name;

  // Without a listing in between the slot is still found from the store: Ann keeps hers.
  store->new_player("Bob");
  EXPECT_EQ(value("Players\\Player 1", "Name"), "Ann");
  EXPECT_EQ(value("Players\\Player 2", "Name"), "Bob");
}

TEST_F(StoreTest, NewPlayerAfterAFailedListingLeavesEveryRecordAsItWas) {
  {
    // A long-played record, and a name another program stored as bytes, not text: the listing fails.
    RawDb raw(path);
    raw.plant_key("");
    raw.plant_key("Players");
    raw.plant("Players\\Player 1", "Name", "Ann");
    raw.plant("Players\\Player 1", "LevelAdventure", "37");
    raw.plant_key("Players\\Player 2");
    raw.exec("INSERT INTO vals (path, name, value) VALUES ('Players\\Player 2', 'Name', X'5A6F65')");
  }
  const std::string before = dump();
  EXPECT_EQ(store->get_players(""), (Reply{{"players", ""}}));
  store->new_player("Bob");
  // Both old records are as they were; Bob went after them.
  const std::string after = dump();
  for (const std::string line : {"Players\\Player 1 / LevelAdventure = 37", "Players\\Player 1 / Name = Ann",
                                  "Players\\Player 2 / Name = Zoe"}) {
    EXPECT_NE(after.find(line + "\n"), std::string::npos) << line << "\n" << after;
  }
  EXPECT_EQ(value("Players\\Player 3", "Name"), "Bob");
  EXPECT_EQ(value("Players", "Last player"), "Bob");
}

TEST_F(StoreTest, NewPlayerInADeletedSlotKeepsTheOldExtraValues) {
  add_player("Ann");
  add_player("Bob");
  store->set_bombs("3");
  store->set_level("5");
  store->delete_player("Bob");
  store->get_players("");  // slot 2 is deleted, so Ann's slot 1 is now the highest
  store->new_player("Cy");
  EXPECT_EQ(value("Players\\Player 2", "Name"), "Cy");
  EXPECT_EQ(value("Players\\Player 2", "LevelAdventure"), "1");
  EXPECT_EQ(value("Players\\Player 2", "BombsAdventure"), "3");
}

TEST_F(StoreTest, DeletePlayerMarksEveryRecordOfThatExactName) {
  store->delete_player("Ann");  // no player list yet: nothing happens, nothing is created
  EXPECT_FALSE(store->key_exists("Players"));

  add_player("Ann");
  add_player("Bob");
  add_player("Ann");
  store->set_player("Bob");
  store->delete_player("ann");  // names are compared exactly
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Ann,Ann,Bob,Ann"}}));

  store->delete_player("Ann");
  EXPECT_EQ(store->current_player(), "Ann");  // the stored last player, deleted or not
  EXPECT_EQ(value("Players\\Player 1", "Name"), "deleted");
  EXPECT_EQ(value("Players\\Player 2", "Name"), "Bob");
  EXPECT_EQ(value("Players\\Player 3", "Name"), "deleted");
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Ann,Bob"}}));
}

TEST_F(StoreTest, PlayerNamedDeletedIsNeverListed) {
  add_player("Ann");
  add_player("deleted");
  EXPECT_EQ(value("Players\\Player 2", "Name"), "deleted");
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "deleted,Ann"}}));
}

TEST_F(StoreTest, NamesWithReplySeparatorsAreRefused) {
  add_player("Ann");
  const std::string before = dump();
  for (const char* name : {"A,B", "A;B", "A|B", ",", "|"}) {
    SCOPED_TRACE(name);
    store->new_player(name);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(store->current_player(), "Ann");
  }
}

TEST_F(StoreTest, NamesAreStoredAndReadBackExactly) {
  const char* names[] = {
      "O'Brien", "say \"hi\"", "back\\slash", "Robert') OR 1=1 --", "Иван Петров", "%_*?", "  spaced  ",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    add_player(name);
    EXPECT_EQ(store->get_last_player(""), (Reply{{"last_player", name}}));
    EXPECT_EQ(store->get_pl_scores(name).size(), 3u);
  }
  std::string listed = names[std::size(names) - 1];
  for (const char* name : names) listed += std::string(",") + name;
  EXPECT_EQ(store->get_players(""), (Reply{{"players", listed}}));

  // setLastPlayer does not refuse separators, so SQL with ";" can reach the store this way.
  const std::string sql = "x'; DROP TABLE keys; --";
  store->set_last_player(sql);
  EXPECT_EQ(store->get_last_player(""), (Reply{{"last_player", sql}}));
  EXPECT_EQ(value("Players\\Player 1", "Name"), "O'Brien");
}

// ---------------------------------------------------------------------------------------------
// Per-player values

struct PerModeValue {
  Reply (Store::*set)(const std::string&);
  Reply (Store::*get)(const std::string&);
  const char* base;
  const char* reply;
};
const PerModeValue kPerModeValues[] = {
    {&Store::set_level, &Store::get_level, "Level", "last_lev"},
    {&Store::set_time, &Store::get_time, "Time", "last_time"},
    {&Store::set_bombs, &Store::get_bombs, "Bombs", "last_bombs"},
    {&Store::set_cages, &Store::get_cages, "Cages", "last_cages"},
    {&Store::set_game_score, &Store::get_game_score, "Score", "last_score"},
};

TEST_F(StoreTest, PerModeValuesFollowTheGameType) {
  add_player("Ann");
  const char* modes[] = {"Adventure", "Speed", "Logic"};
  for (const PerModeValue& v : kPerModeValues) {
    for (int type = 0; type < 3; ++type) {
      SCOPED_TRACE(std::string(v.base) + modes[type]);
      store->set_game_type(std::to_string(type));
      const std::string text = std::to_string(40 + type);
      (store.get()->*v.set)(text);
      EXPECT_EQ((store.get()->*v.get)("Ann"), (Reply{{v.reply, text}}));
    }
    for (int type = 0; type < 3; ++type)
      EXPECT_EQ(value("Players\\Player 1", v.base + std::string(modes[type])), std::to_string(40 + type));
  }
}

TEST_F(StoreTest, WritesGoOnlyToTheCurrentPlayersHighestRecord) {
  add_player("Ann");
  add_player("Bob");
  store->set_player("Ann");
  store->set_level("7");
  EXPECT_EQ(value("Players\\Player 1", "LevelAdventure"), "7");
  EXPECT_EQ(value("Players\\Player 2", "LevelAdventure"), "1");

  add_player("Ann");  // a second record of the name, in slot 3
  store->set_level("9");
  EXPECT_EQ(value("Players\\Player 1", "LevelAdventure"), "7");
  EXPECT_EQ(value("Players\\Player 3", "LevelAdventure"), "9");
  EXPECT_EQ(store->get_level("Ann"), (Reply{{"last_lev", "9"}}));

  const std::string before = dump();
  for (const char* other : {"ann", "Nobody", ""}) {
    store->set_player(other);
    store->set_level("1");
    store->save_adv_score("1");
    EXPECT_EQ(dump(), before) << other;
  }
}

TEST_F(StoreTest, QueriesAboutUnknownOrIncompleteRecords) {
  add_player("Ann");
  for (const PerModeValue& v : kPerModeValues) EXPECT_EQ((store.get()->*v.get)("Nobody"), (Reply{{v.reply, ""}}));
  EXPECT_EQ(store->get_pl_scores("Nobody"), Reply{});
  EXPECT_EQ(store->get_bombs("Ann"), (Reply{{"last_bombs", ""}}));  // never saved
}

TEST_F(StoreTest, PlayerScoresAreSavedAndReadPerRecord) {
  add_player("Ann");
  EXPECT_EQ(store->get_pl_scores("Ann"), (Reply{{"adv_score", "0"}, {"endl_score", "0"}, {"puzz_score", "0"}}));
  store->set_game_type("2");  // these three do not depend on the mode
  store->save_adv_score("120");
  store->save_endl_score("-3");
  store->save_puzz_score("77");
  add_player("Bob");
  EXPECT_EQ(store->get_pl_scores("Ann"),
            (Reply{{"adv_score", "120"}, {"endl_score", "-3"}, {"puzz_score", "77"}}));
  EXPECT_EQ(store->get_pl_scores("Bob"), (Reply{{"adv_score", "0"}, {"endl_score", "0"}, {"puzz_score", "0"}}));
}

TEST_F(StoreTest, UnknownGameTypeStopsWhereTheModeIsNeeded) {
  for (const char* type : {"3", "-1"}) {
    SCOPED_TRACE(type);
    TearDown();
    SetUp();
    add_player("Ann");
    store->set_game_type(type);
    EXPECT_EQ(store->game_type(), std::stoi(type));

    const std::string before = dump();
    store->set_level("5");
    store->set_time("5");
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(store->get_level("Ann"), Reply{});
    EXPECT_EQ(store->get_level("Nobody"), (Reply{{"last_lev", ""}}));  // no record, mode never needed

    store->save_adv_score("9");
    EXPECT_EQ(value("Players\\Player 1", "AdvScore"), "9");

    // Loading still creates the default rows; nothing is entered into any table.
    store->save_score("9999");
    EXPECT_EQ(hisco(), kDefaultHisco);
  }
}

// ---------------------------------------------------------------------------------------------
// Numeric arguments

// The host computes only with the game type and a record's score: anything else there is refused.
TEST_F(StoreTest, NonIntegerArgumentsOfTheNumericCommandsChangeNothing) {
  add_player("Ann");
  store->get_high_score("");
  store->set_game_type("1");
  const std::string before = dump();
  const char* bad[] = {"", "abc", "1.5", " 7", "7 ", "0x10", "1e3", "+", "-", "+-1", "٣",
                       "2147483648", "-2147483649", "99999999999999999999"};
  for (auto command : {&Store::set_game_type, &Store::save_score}) {
    for (const char* arg : bad) {
      EXPECT_EQ((store.get()->*command)(arg), Reply{}) << arg;
      EXPECT_EQ(store->game_type(), 1) << arg;
    }
  }
  EXPECT_EQ(dump(), before);
  store->set_game_type("+2");
  EXPECT_EQ(store->game_type(), 2);
}

// The writers keep the text the game sent, fraction and all: the reader takes what it needs.
TEST_F(StoreTest, WritersStoreTheTextAsSent) {
  add_player("Ann");
  using Writer = Reply (Store::*)(const std::string&);
  const struct {
    Writer write;
    const char* key;
    const char* name;
  } writers[] = {
      {&Store::set_level, "Players\\Player 1", "LevelAdventure"},
      {&Store::set_time, "Players\\Player 1", "TimeAdventure"},
      {&Store::set_bombs, "Players\\Player 1", "BombsAdventure"},
      {&Store::set_cages, "Players\\Player 1", "CagesAdventure"},
      {&Store::set_game_score, "Players\\Player 1", "ScoreAdventure"},
      {&Store::save_adv_score, "Players\\Player 1", "AdvScore"},
      {&Store::save_endl_score, "Players\\Player 1", "EndlScore"},
      {&Store::save_puzz_score, "Players\\Player 1", "PuzzScore"},
      {&Store::set_sound_volume, "", "Sound Volume"},
      {&Store::set_music_volume, "", "Music Volume"},
  };
  for (const auto& w : writers) {
    for (const char* arg : {"91.3939500000002", "+7", "-0", "007", "2147483648", "1e3", ""}) {
      (store.get()->*w.write)(arg);
      EXPECT_EQ(value(w.key, w.name), arg) << w.name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Names of keys and values

TEST_F(StoreTest, KeyAndValueNamesIgnoreCase) {
  store->set_last_player("Ann");
  EXPECT_EQ(value("PLAYERS", "last PLAYER"), "Ann");
  {
    // Records as another writer might have spelled them.
    RawDb raw(path);
    raw.plant("players\\PLAYER 1", "NAME", "Bob");
    raw.plant("Players\\player 2", "name", "Cy");
  }
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Ann,Bob,Cy"}}));
  store->set_player("Bob");
  store->set_level("4");
  EXPECT_EQ(value("Players\\Player 1", "LevelAdventure"), "4");

  store->delete_player("Bob");
  // The mark replaced the one "NAME" value instead of adding a second spelling beside it.
  EXPECT_EQ(RawDb(path).query("SELECT name || '=' || value FROM vals WHERE path = 'players\\PLAYER 1' AND "
                              "lower(name) = 'name'"),
            "NAME=deleted\n");
  EXPECT_EQ(store->get_players(""), (Reply{{"players", "Ann,Cy"}}));
}

// ---------------------------------------------------------------------------------------------
// Volumes and the first start

TEST_F(StoreTest, FirstStartDefaultsOnlyWhenTheRootIsMissing) {
  struct Case {
    const char* name;
    std::function<void(Store&)> before;
    const char* sound;
  };
  const Case cases[] = {
      {"fresh store", [](Store&) {}, "100"},
      {"root without volumes", [](Store& s) { s.set_last_player("Ann"); }, "<absent>"},
      {"root with volumes", [](Store& s) { s.set_sound_volume("40"); }, "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.before(*store);
    store->first_start_defaults();
    EXPECT_TRUE(store->key_exists(""));
    EXPECT_EQ(value("", "Sound Volume"), c.sound);
    EXPECT_EQ(value("", "Music Volume"), std::string(c.sound) == "100" ? "100" : "<absent>");
  }
}

TEST_F(StoreTest, VolumesRoundTripAndFallBackToFull) {
  EXPECT_EQ(store->get_volumes(""), (Reply{{"volumeSound", "100"}, {"volumeMusic", "100"}}));
  EXPECT_TRUE(store->key_exists(""));
  store->set_sound_volume("40");
  store->set_music_volume("0");
  EXPECT_EQ(store->get_volumes(""), (Reply{{"volumeSound", "40"}, {"volumeMusic", "0"}}));
  RawDb(path).plant("", "Music Volume", "");
  EXPECT_EQ(store->get_volumes(""), (Reply{{"volumeSound", "40"}, {"volumeMusic", "100"}}));
}

}  // namespace
