// Tuning tables: turns the shipped table texts (TXT_ADV, TXT_ENDL, TXT_VOL) into the "|"-joined
// transport strings the movie parses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/embed/embedded_file.h"

namespace orvik::host {

// Movie variables that receive the three transport strings.
inline constexpr std::string_view kAdventureVars = "AdventureVars";
inline constexpr std::string_view kEndlessVars = "EndlessVars";
inline constexpr std::string_view kVolumeVars = "VolumeVars";

// Names of the embedded table resources.
inline constexpr std::string_view kAdventureTable = "TXT_ADV";
inline constexpr std::string_view kEndlessTable = "TXT_ENDL";
inline constexpr std::string_view kVolumeTable = "TXT_VOL";

// The transport string of one table text: every line whose first character is "/" is dropped,
// every other non-empty line is appended, with one "|" before it once the result is not empty.
// Lines end at CR LF, a lone LF or a lone CR; empty lines are skipped. A line is kept exactly as
// written, trailing blanks included.
std::string transport_string(std::string_view table_text);

struct TuningStrings {
  std::string adventure, endless, volume;
};

// The three transport strings from `files`. A missing table gives an empty string and one line
// on stderr naming it.
TuningStrings tuning_strings(std::span<const EmbeddedFile> files);

// The same, from the tables built into the executable.
TuningStrings embedded_tuning_strings();

}  // namespace orvik::host
