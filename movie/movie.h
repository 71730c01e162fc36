// The movie: everything the game shows and every rule it plays by, put together on a stage.
#pragma once

#include "runtime/stage.h"

namespace orvik::movie {

// Registers the movie's clips and makes its root the stage's root; the root starts at once.
void build_movie(rt::Stage& stage);

}  // namespace orvik::movie
