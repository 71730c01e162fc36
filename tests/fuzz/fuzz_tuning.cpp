// Fuzzes the tuning tables on both sides: the host turning a table text into its transport
// string, and the movie's parse_data reading a transport string, whatever its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/tuning_tables.h"
#include "movie/root/tuning.h"

namespace {

void read_all(const orvik::movie::TuningTable& table) {
  for (const auto& [key, value] : table) {
    value.number();
    orvik::movie::table_integer(table, key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  orvik::movie::TuningTable table;
  orvik::movie::parse_data(text, table);
  read_all(table);

  // The same bytes as a shipped table: its transport string is one line.
  const std::string transport = orvik::host::transport_string(text);
  if (transport.find_first_of("\r\n") != std::string::npos) std::abort();
  orvik::movie::TuningTable from_table;
  orvik::movie::parse_data(transport, from_table);
  read_all(from_table);
  return 0;
}
