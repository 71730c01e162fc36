// A fresh folder of the test's own under the system's temporary folder, for stores and saves.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvik::test {

// Makes a new empty folder named `prefix` and six random characters; throws when it cannot.
inline std::filesystem::path fresh_temp_dir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
  return pattern;
}

// A fresh folder removed with everything in it when the test is done.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix) : path(fresh_temp_dir(prefix)) {}
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

}  // namespace orvik::test
