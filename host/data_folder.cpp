// The player's data folder.
#include "host/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace orvik::host {

namespace {

const char* absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

DataFolder user_data_folder() {
  DataFolder folder;
  std::string base;
  if (const char* data_home = absolute_variable("XDG_DATA_HOME")) {
    base = data_home;
  } else if (const char* home = absolute_variable("HOME")) {
    base = std::string(home) + "/.local/share";
  } else {
    return folder;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string path = base + "/StoneQuill/Orvik";
  // Every missing part of the path is made in turn.
  for (std::size_t at = 1; at != std::string::npos;) {
    at = path.find('/', at + 1);
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      folder.tried = path;
      folder.error = errno;
      return folder;
    }
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    folder.tried = path;
    folder.error = ENOTDIR;
    return folder;
  }
  folder.path = path + "/";
  return folder;
}

}  // namespace orvik::host
