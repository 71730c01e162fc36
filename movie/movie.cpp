// The movie's assembly: the symbols the root attaches by name, and the root itself.
#include "movie/movie.h"

#include "movie/menus/menu.h"
#include "movie/root/root.h"

namespace orvik::movie {

void build_movie(rt::Stage& stage) {
  stage.register_symbol(kMenuSymbol, [&stage] { return std::make_shared<Menu>(stage); });
  stage.set_root(std::make_shared<Root>(stage));
}

}  // namespace orvik::movie
