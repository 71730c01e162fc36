// Player: clicking what the tree shows, and the way through the menus.
#include "player.h"

#include <sstream>

#include "game/game_menu.h"
#include "movie/movie.h"
#include "movie/root/root.h"
#include "runtime/text_field.h"

namespace orvik::play {
namespace {

drive::HeadlessGame::Options options_for(uint64_t seed, const std::string& store_path,
                                         std::optional<std::vector<std::string>> desktop_languages,
                                         std::vector<std::pair<std::string, std::string>>& sent) {
  drive::HeadlessGame::Options o;
  o.seed = seed;
  o.store_path = store_path;
  o.locale_folders = {ORVIK_RUN_DIR "/locale/"};
  o.desktop_languages = std::move(desktop_languages);
  // The callback keeps a reference to `sent`, so that vector has to stay alive for as long as the
  // game can send commands.
  o.on_command = [&sent](const std::string& c, const std::string& a) { sent.emplace_back(c, a); };
  return o;
}

constexpr int kMenuPatience = 400;  // ticks a menu screen may take to answer
constexpr int kLookTicks = 5;

}  // namespace

Player::Player(uint64_t seed, const std::string& store_path, std::optional<std::vector<std::string>> desktop_languages)
    : seed_(seed), game_(options_for(seed, store_path, std::move(desktop_languages), sent), movie::build_movie) {}

void Player::tick(int n) {
  for (int k = 0; k < n; ++k) {
    game_.tick();
    // Runs after every single tick, so a watcher sees each state in between even when the caller
    // asks for many ticks at once.
    if (on_tick) on_tick();
  }
}

// Checks before it ticks, so a condition that already holds costs no time. With a limit of 5 it
// checks six times, after 0 to 5 ticks, and a failed wait has moved the game on by six.
bool Player::wait_for(const std::function<bool()>& done, int limit) {
  for (int k = 0; k <= limit; ++k) {
    if (done()) return true;
    tick();
  }
  return false;
}

rt::Clip* Player::find(const std::string& path) {
  rt::Clip* c = &stage().root();
  std::istringstream in(path);
  // One child per dotted name, from the root down. A missing child ends the walk with null, and an
  // empty path gives the root itself.
  for (std::string name; c && std::getline(in, name, '.');) c = c->child_ptr(name);
  return c;
}

bool Player::shown(const rt::Clip* c) {
  if (!c) return false;
  // A clip counts as shown only if it and all its parents are visible. Null counts as not shown,
  // so the result of find can be passed straight in.
  for (; c; c = c->parent()) {
    if (!c->visible) return false;
  }
  return true;
}

void Player::click(rt::Clip& c) {
  // The hit area, where there is one, stands in for the drawn bounds. A mapped box from (100, 40)
  // to (180, 60) is clicked at (140, 50).
  const rt::Rect r = c.world_transform().map_rect(c.hit_area ? *c.hit_area : c.local_bounds());
  click_at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
}

bool Player::click(const std::string& path) {
  rt::Clip* c = find(path);
  if (!shown(c)) return false;
  click(*c);
  return true;
}

void Player::click_at(double x, double y) {
  game_.move(x, y);
  game_.button(true);
  game_.button(false);
  tick();
}

void Player::click_when_shown(const std::string& path, int limit) {
  if (!wait_for([&] { return shown(find(path)); }, limit)) fail(path + " never showed");
  // No tick runs between the check that succeeded and this second lookup, so the clip is still
  // there.
  click(*find(path));
}

game::GameClip* Player::board_game() { return dynamic_cast<game::GameClip*>(stage().root().child_ptr("game")); }

void Player::to_main_screen() {
  int settled = 0;  // a person looks at a screen for a moment before clicking on it
  for (int k = 0; k < kMenuPatience * 4; ++k) {
    // Counts sightings in a row and starts again from 0 when the button is hidden; the sixth in a
    // row returns.
    settled = shown(find("menu.main_screen.game_btn")) ? settled + 1 : 0;
    if (settled > kLookTicks) return;
    if (shown(find("menu.name_entry.ok_btn"))) {
      // The seed makes the name predictable: seed 12 types "Жук-12", which tests look for in the
      // greeting.
      game_.type("Жук-" + std::to_string(seed_));
      tick();
      click("menu.name_entry.ok_btn");
      continue;
    }
    if (stage().root().current_frame() < movie::kMainFrame) {
      // The click ticks the game itself, so this pass skips the tick at the end of the loop.
      click_at(400, 300);  // a click skips a logo
      continue;
    }
    // Any other screen of the menus steps back on Escape; the main screen itself is never sent one.
    if (find("menu") && k % 20 == 19) game_.escape();
    tick();
  }
  fail("the main screen never came");
}

// Returns false only when the button to continue a saved game is not shown; other failures throw.
// True means the game clip exists, while its map may still be on the way.
bool Player::start_adventure(bool continue_saved) {
  to_main_screen();
  click_when_shown("menu.main_screen.game_btn", kMenuPatience);
  click_when_shown("menu.game_select.adventure_game_btn", kMenuPatience);
  if (!wait_for([this] { return shown(find("menu.game_start.new_game_btn")); }, kMenuPatience)) {
    fail("the game start panel never showed");
  }
  if (continue_saved) {
    // The saved game's queries are answered at once; the button goes live on the next tick.
    tick(2);
    if (!click("menu.game_start.continue_mc.continue_game_btn")) {
      return false;
    }
  } else {
    click("menu.game_start.new_game_btn");
  }
  if (!wait_for([this] { return board_game() != nullptr; }, kMenuPatience)) fail("no adventure started");
  return true;
}

void Player::start_endless() {
  to_main_screen();
  click_when_shown("menu.main_screen.game_btn", kMenuPatience);
  click_when_shown("menu.game_select.speed_game_btn", kMenuPatience);
  if (!wait_for([this] { return board_game() != nullptr; }, kMenuPatience)) fail("no endless game started");
}

std::vector<std::pair<std::string, std::string>> Player::save_from_pause_menu() {
  game::GameClip* g = board_game();
  if (!g) fail("no game to save");
  game_.escape();
  if (!wait_for([&] { return g->game_menu() && g->game_menu()->visible; }, 5)) fail("Escape opened no pause menu");
  // Its status line tells the score the save is about to keep.
  const auto* status = dynamic_cast<const rt::TextField*>(find("game.menu.page.status"));
  const std::string score = rt::number_text(g->score);
  // The size check comes first because the subtraction below is unsigned and would wrap for a text
  // shorter than the score.
  if (!status || status->text().size() < score.size() ||
      status->text().compare(status->text().size() - score.size(), score.size(), score) != 0) {
    fail("the pause menu's status line reads \"" + (status ? status->text() : "") + "\", the score is " + score);
  }
  // Emptied just before the click, so the list returned holds only what was sent from the save
  // onwards.
  sent.clear();
  click_when_shown("game.menu.page.save_btn", 10);
  // The one tick inside the click must already have removed the board.
  if (board_game()) fail("the save did not leave the game");
  return sent;
}

std::string Player::argument_of(const std::vector<std::pair<std::string, std::string>>& commands,
                                const std::string& command) {
  std::string arg;
  for (const auto& [c, a] : commands) {
    // The last match wins: setTime sent with 5 and then 7 gives 7. A command never sent gives an
    // empty string, just like one sent with an empty argument.
    if (c == command) arg = a;
  }
  return arg;
}

// Always throws, so callers use what they checked without testing it again. The board's state is
// added only while a game is open.
void Player::fail(const std::string& what) {
  std::ostringstream out;
  out << "seed " << seed_ << ", tick " << stage().ticks() << ": " << what;
  if (game::GameClip* g = board_game()) {
    out << "\n  game frame " << g->current_frame() << ", level " << g->level << " (" << g->lev_txt << "), score "
        << g->score << ", time " << g->time;
  }
  throw PlayFailure(out.str());
}

}  // namespace orvik::play
