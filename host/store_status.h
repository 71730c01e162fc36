// How the store started and why a command of it failed, in terms the host can put to the player.
#pragma once

#include <ctime>
#include <string>

namespace orvik::host {

// Why the store cannot use its file, or why a command failed.
enum class StoreProblem {
  kNone,
  kNotAFile,  // a folder (or something else) stands where the file should be
  kNoAccess,  // the file or its folder cannot be written: permissions, a read-only disk
  kDiskFull,
  kBusy,      // another program holds the file locked
  kBadData,   // a value the game never writes (not text, a score that is not a number)
  kFailed,    // any other error of the disk or the database
};

struct StoreStatus {
  enum class State {
    kFile,      // on its file, which opened cleanly (or was made new)
    kRestored,  // the file was damaged and set aside; the newest good backup took its place
    kFresh,     // the file was damaged and set aside; with no good backup, a fresh store began
    kMemory,    // the file cannot be used: this run plays on a store held in memory
  };
  State state = State::kFile;
  std::string path;                            // the store file (":memory:" when asked for)
  StoreProblem problem = StoreProblem::kNone;  // kMemory: why (kNone when memory was asked for)
  bool copied = false;                         // kMemory: the file's contents were read into memory
  std::string aside;                           // kRestored, kFresh: where the damaged file now is
  std::string backup;                          // kRestored: the backup it came back from
  std::time_t backup_time = 0;                 // kRestored: when that backup was made
};

}  // namespace orvik::host
