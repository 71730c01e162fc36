// StoreLock: the lock file beside the store.
#include "host/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvik::host {

StoreLock::StoreLock(const std::string& store_path) {
  const std::string path = store_path + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // flock needs no write access: a lock file left in a folder that is read-only now still works.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "orvik: cannot make the lock file %s (%s)\n", path.c_str(), std::strerror(errno));
    return;
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) throw StoreInUse(store_path);
    std::fprintf(stderr, "orvik: cannot lock %s (%s)\n", path.c_str(), std::strerror(error));
    return;
  }
  fd_ = fd;
}

StoreLock::~StoreLock() {
  // Closing drops the lock. The file stays: removing it could let a starting copy lock a file
  // that is no longer the one the others see.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvik::host
