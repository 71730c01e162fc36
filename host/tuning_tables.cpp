// Tuning tables: line rules that turn a shipped table text into its transport string.
#include "host/tuning_tables.h"

#include <iostream>

#include "resources/resource_files.h"

namespace orvik::host {

std::string transport_string(std::string_view table_text) {
  std::string result;
  size_t pos = 0;
  while (pos <= table_text.size()) {
    // Every CR and every LF ends a line. CR LF thus leaves an empty line between the two,
    // which is skipped like any other empty line.
    size_t end = table_text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = table_text.size();
    const std::string_view line = table_text.substr(pos, end - pos);
    pos = end + 1;

    if (line.empty() || line.front() == '/') continue;
    if (!result.empty()) result += '|';
    result += line;
  }
  return result;
}

namespace {

std::string table_string(std::span<const EmbeddedFile> files, std::string_view name) {
  const EmbeddedFile* file = find_embedded(files, name);
  if (file == nullptr) {
    std::cerr << "orvik: tuning table " << name << " is missing; the movie gets an empty one\n";
    return {};
  }
  return transport_string(file->data);
}

}  // namespace

TuningStrings tuning_strings(std::span<const EmbeddedFile> files) {
  return {table_string(files, kAdventureTable), table_string(files, kEndlessTable),
          table_string(files, kVolumeTable)};
}

TuningStrings embedded_tuning_strings() { return tuning_strings(resources::resource_files()); }

}  // namespace orvik::host
