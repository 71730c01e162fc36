// The game's entry. Until the movie's root exists the shell plays the renderer's demo scene.
#include "host/shell.h"
#include "tools/demo/scenes.h"

int main(int, char**) {
  return orvik::host::run_shell({}, [](orvik::rt::Stage& stage) { orvik::demo::build_busy_stage(stage); });
}
