// Tuning tables from transport strings.
#include "movie/root/tuning.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "runtime/value.h"

namespace orvik::movie {
namespace {

// Splits transport text into entries and their values into numbers, and reads single entries back
// as integers, with NaN as the one answer for a missing or unusable entry.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(s);
  while (std::getline(in, piece, sep)) out.push_back(piece);
  // getline yields no piece after a final separator, so "5," gets its empty second piece here and
  // counts as a list.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  if (s.empty()) out.emplace_back();
  return out;
}

}  // namespace

double TuningValue::number() const { return list || values.empty() ? kNaN : values[0]; }

void parse_data(const std::string& st_data, TuningTable& table) {
  for (const std::string& entry : split(st_data, '|')) {
    const auto eq = entry.find('=');
    if (eq == std::string::npos) {
      table.erase(entry);
      continue;
    }
    const std::string key = entry.substr(0, eq);
    const auto eq2 = entry.find('=', eq + 1);
    // A second "=" ends the value: "a=1=2" stores 1 under "a".
    const std::string value = entry.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
    TuningValue v;
    const auto pieces = split(value, ',');
    v.list = pieces.size() > 1;
    for (const auto& p : pieces) v.values.push_back(rt::Value(p).number());
    table[key] = std::move(v);
  }
}

double table_integer(const TuningTable& table, const std::string& key) {
  auto it = table.find(key);
  if (it == table.end()) return kNaN;
  const double n = it->second.number();
  // Cuts toward zero, 2.9 to 2 and -2.9 to -2; an infinity becomes NaN.
  return std::isfinite(n) ? std::trunc(n) : kNaN;
}

}  // namespace orvik::movie
