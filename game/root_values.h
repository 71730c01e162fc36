// Reading the root's variables as the games need them: numbers that may arrive as text, and
// flags that may arrive as booleans, numbers or the host's text "true".
#pragma once

#include <cmath>

#include "runtime/value.h"

namespace orvik::game {

// The integer value of a number or decimal text, or `fallback` when there is none.
inline double number_or(const rt::Value& v, double fallback) {
  const double n = v.int_prefix();
  return std::isfinite(n) ? n : fallback;
}

inline bool flag(const rt::Value& v) { return v.is_true_flag() || (v.is_number() && v.number() != 0); }

}  // namespace orvik::game
