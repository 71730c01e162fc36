// orvik-drive: the headless driver's entry; it runs the game's movie.
#include <fstream>
#include <iostream>

#include "movie/movie.h"
#include "tools/drive/driver.h"

// Parses the arguments and hands run_driver either standard input or the named script file,
// passing its result on as the exit status. Bad arguments and an unreadable script both end with
// 2.
int main(int argc, char** argv) {
  auto cl = orvik::drive::parse_command_line(argc, argv, std::cerr);
  if (!cl) return 2;
  if (cl->script_path.empty()) {
    return orvik::drive::run_driver(cl->options, std::cin, std::cout, std::cerr, orvik::movie::build_movie);
  }
  std::ifstream script(cl->script_path);
  if (!script) {
    std::cerr << "orvik-drive: cannot read " << cl->script_path << "\n";
    return 2;
  }
  return orvik::drive::run_driver(cl->options, script, std::cout, std::cerr, orvik::movie::build_movie);
}
