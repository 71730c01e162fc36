// orvik-demo: the real host shell playing the renderer's demo scene instead of the movie — a
// game-like screen whose buttons switch the screen mode and quit through the real bridge.
#include "host/shell.h"
#include "tools/demo/scenes.h"

int main(int, char**) {
  return orvik::host::run_shell({.store_path = ":memory:"}, [](orvik::rt::Stage& stage) { orvik::demo::build_busy_stage(stage); });
}
