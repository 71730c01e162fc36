// A file carried inside the executable: its name (path below its folder, no extension) and bytes.
#pragma once

#include <span>
#include <string_view>

namespace orvik {

struct EmbeddedFile {
  std::string_view name;
  std::string_view data;
};

// The entry called `name`, or nullptr.
inline const EmbeddedFile* find_embedded(std::span<const EmbeddedFile> files, std::string_view name) {
  for (const auto& f : files) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace orvik
