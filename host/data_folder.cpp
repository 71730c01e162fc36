// The player's data folder.
#include "host/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/notices.h"

namespace orvik::host {

namespace {

// Finds or makes the folder for saved games and turns it into the name of the store to open. The
// base comes from the first variable holding an absolute path, and the outcome travels in a
// DataFolder: a path on success, the folder tried and an errno when making it failed, or neither
// when no variable was usable. The last two cases become an in-memory store, a message on stderr
// and a notice for the player.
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
    // For "/a/b" the first pass makes "/a"; the next finds no further slash, makes the whole path
    // and ends the loop.
    at = path.find('/', at + 1);
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      folder.tried = path;
      folder.error = errno;
      return folder;
    }
  }
  struct stat st {};
  // mkdir reports EEXIST for a plain file too, so the loop alone does not prove that the path is a
  // folder.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    folder.tried = path;
    folder.error = ENOTDIR;
    return folder;
  }
  folder.path = path + "/";
  return folder;
}

std::string user_store_path(std::function<std::string()>* notice) {
  const DataFolder folder = user_data_folder();
  if (!folder.path.empty()) return folder.path + "store.sqlite";
  *notice = [folder] { return folder_notice(folder); };
  if (folder.tried.empty()) {
    std::fprintf(stderr, "orvik: neither XDG_DATA_HOME nor HOME names a folder for saved games; this run plays "
                         "without saving\n");
  } else {
    std::fprintf(stderr, "orvik: cannot make the folder for saved games %s (%s); this run plays without saving\n",
                 folder.tried.c_str(), std::strerror(folder.error));
  }
  return ":memory:";
}

}  // namespace orvik::host
