// Minimal JSON text for the driver's output lines.
#pragma once

#include <string>
#include <string_view>

namespace orvik::drive {

// The text as a JSON string literal, quotes included (UTF-8 passes through).
std::string json_string(std::string_view s);

}  // namespace orvik::drive
