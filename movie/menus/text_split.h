// Splitting the host's reply texts at their separators.
#pragma once

#include <string>
#include <vector>

namespace orvik::movie {

// Every piece between separators, empty ones included: "" gives one empty piece, "a," gives
// "a" and "".
inline std::vector<std::string> split_text(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  out.push_back(text.substr(from));
  return out;
}

}  // namespace orvik::movie
