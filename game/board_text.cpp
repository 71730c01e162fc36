// Reading and writing boards as text.
#include "game/board_text.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "game/ball_anim.h"
#include "game/bug_kind.h"

namespace orvik::game {

// Converts between a board and its text, row by row from the top. set_board counts the cells
// before it touches the board, then takes the old bugs off and lays the new ones, so a bad cell
// throws when the old board is already gone. board_text writes what set_board can read back, as
// line breaks count as plain spacing.
void set_board(BugBoard& game, std::string_view text) {
  const int n = game.board_size();
  std::vector<std::string> cells;
  std::istringstream in{std::string(text)};
  for (std::string tok; in >> tok;) cells.push_back(tok);
  if (cells.size() != static_cast<size_t>(n * n)) {
    throw std::invalid_argument("a board needs " + std::to_string(n * n) + " cells, got " + std::to_string(cells.size()));
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (rt::Clip* old = game.cell(i, j).get()) old->remove();
      game.set_cell(i, j, rt::ClipRef());
    }
  }
  for (int k = 0; k < n * n; ++k) {
    const std::string& tok = cells[static_cast<size_t>(k)];
    // The text runs along rows while cells are addressed column first: on six columns k = 8 is
    // column 2, row 1.
    const int i = k % n, j = k / n;
    if (tok == ".") continue;
    size_t used = 0;
    int f = 0;
    try {
      f = std::stoi(tok, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    const std::string rest = tok.substr(used);
    // For "23c" stoi uses two characters and leaves "c"; no number, or one too large, leaves used
    // at 0.
    if (used == 0 || f < 1 || f > kBugFrames || f == 29 || f == 30 || !(rest.empty() || rest == "c")) {
      throw std::invalid_argument("bad board cell '" + tok + "'");
    }
    Ball* b = game.add_bug(f, kCellPitch * i, kCellPitch * j);
    b->bomb = is_bomb_frame(f);
    if (rest == "c") BugBoard::lock_silently(*b);
    game.set_cell(i, j, b);
  }
}

std::string board_text(const BugBoard& game) {
  const int n = game.board_size();
  std::string out;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const Ball* b = game.bug_at(i, j);
      std::string cell = b ? std::to_string(b->current_frame()) : ".";
      // cell_caged would not do here, as it also counts a bug without a web as caged.
      if (b && b->cage() && b->cage()->caged()) cell += "c";
      out += (i ? " " : "") + cell;
    }
    out += "\n";
  }
  return out;
}

}  // namespace orvik::game
