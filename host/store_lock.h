// StoreLock: one game per store. A lock file beside the store ("<store>.lock"), held with flock
// for as long as the game runs, tells a second copy that the store is taken; the kernel drops
// the lock when the holder ends, however it ends.
#pragma once

#include <stdexcept>
#include <string>

namespace orvik::host {

// Thrown when another copy of the game holds the store.
class StoreInUse : public std::runtime_error {
 public:
  explicit StoreInUse(const std::string& store_path)
      : std::runtime_error("the store " + store_path + " is in use by another copy of the game"), path(store_path) {}
  std::string path;
};

class StoreLock {
 public:
  // Takes the lock for the store at `store_path`; throws StoreInUse when another process holds
  // it. When the lock file cannot even be made (a read-only folder, no folder), there is nothing
  // a second copy could save into either, and the store goes on without a lock.
  explicit StoreLock(const std::string& store_path);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace orvik::host
