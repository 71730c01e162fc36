// The movie's assembly: the symbols the root attaches by name, and the root itself.
#include "movie/movie.h"

#include "game/game_clip.h"
#include "lessons/lesson_symbols.h"
#include "logic/logic_clip.h"
#include "movie/menus/menu.h"
#include "movie/root/root.h"
#include "ui/key_pointer.h"

namespace orvik::movie {

void build_movie(rt::Stage& stage) {
  stage.register_symbol(kMenuSymbol, [&stage] { return std::make_shared<Menu>(stage); });
  stage.register_symbol(kAdventureSymbol, [&stage] { return game::make_adventure_clip(stage); });
  stage.register_symbol(kEndlessSymbol, [&stage] { return game::make_endless_clip(stage); });
  stage.register_symbol(kLogicSymbol, [&stage] { return logic::make_logic_clip(stage); });
  lessons::register_lessons(stage);
  stage.set_root(std::make_shared<Root>(stage));
  // Keyboard and gamepad play, over every screen for the whole run.
  stage.root().create<ui::KeyPointer>("key_pointer", kKeyPointerDepth);
}

}  // namespace orvik::movie
