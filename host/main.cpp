// The game's entry.
#include "host/shell.h"
#include "movie/movie.h"

int main(int, char**) { return orvik::host::run_shell({}, orvik::movie::build_movie); }
