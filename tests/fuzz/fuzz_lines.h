// The text form the command fuzzers read: one command a line, "name<TAB>argument" (no tab: the
// argument is ""). Arguments may hold any byte but a line break, so seed files stay readable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::fuzz {

inline std::vector<std::pair<std::string, std::string>> command_lines(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      lines.emplace_back(line, "");
    } else {
      lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace orvik::fuzz
