// Reading the decimal integer texts that commands carry ("64", "-3"); anything else is refused.
#pragma once

#include <climits>
#include <optional>
#include <string_view>

namespace orvik::host {

// An optional sign and one or more ASCII digits, within a signed 32-bit integer.
inline std::optional<int> integer_text(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace orvik::host
