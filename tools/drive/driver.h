// The headless driver: runs the real movie with the real bridge and store but no window, from a
// script, and prints what crosses the bridge as JSON lines.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/game_host.h"

namespace orvik::drive {

struct DriverOptions {
  std::string store_path;  // empty: a fresh temporary store, removed at the end
  // The player's own store, found as the game finds it (XDG_DATA_HOME, HOME; in memory when
  // there is no usable folder).
  bool user_store = false;
  uint64_t seed = 0;
};

// Runs the script; returns 0, 2 for a script error (reported on `err` with its line number), or 1
// when the game cannot start (for instance when another copy holds the store).
int run_driver(const DriverOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
               const host::GameHost::BuildMovie& build_movie);

// Reads the command line: --store PATH, --user-store, --seed N, --script FILE. Returns nothing (after writing the
// reason to `err`) when the arguments are wrong.
struct CommandLine {
  DriverOptions options;
  std::string script_path;  // empty: standard input
};
std::optional<CommandLine> parse_command_line(int argc, const char* const* argv, std::ostream& err);

}  // namespace orvik::drive
