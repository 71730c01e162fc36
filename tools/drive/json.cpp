// JSON string quoting.
#include "tools/drive/json.h"

#include <cstdio>

namespace orvik::drive {

std::string json_string(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass the test for control
    // characters.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace orvik::drive
