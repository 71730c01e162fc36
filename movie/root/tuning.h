// Tuning tables: what the host's transport strings say, as a map from key to a number or a list
// of numbers ("rainbow_lev=5", "level_prob_1=0.1,0.0,0.0,0.0").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvik::movie {

struct TuningValue {
  std::vector<double> values;
  bool list = false;
  // The entry as a single number (NaN for a list).
  double number() const;
};

using TuningTable = std::map<std::string, TuningValue>;

// Fills `table` from a transport string: entries split at "|", key and value at the first "=",
// a value with "," is a list. Text that is no number becomes NaN; an entry without "=" leaves
// its key undefined; a later entry replaces an earlier one.
void parse_data(const std::string& st_data, TuningTable& table);

// The integer value of a table entry, NaN when it is missing or a list.
double table_integer(const TuningTable& table, const std::string& key);

}  // namespace orvik::movie
