// How much the players play: CI plays a little; ORVIK_SOAK=N plays N times as many seeds (and
// longer games), ORVIK_SEED=S plays seed S alone.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orvik::play {

inline int soak() {
  const char* v = std::getenv("ORVIK_SOAK");
  const int n = v ? std::atoi(v) : 1;
  return n > 0 ? n : 1;
}

// `count` seeds from 1000 on, or the one ORVIK_SEED names.
inline std::vector<uint64_t> seeds(int count) {
  if (const char* one = std::getenv("ORVIK_SEED")) return {std::strtoull(one, nullptr, 10)};
  std::vector<uint64_t> out;
  for (int k = 0; k < count; ++k) out.push_back(1000 + static_cast<uint64_t>(k));
  return out;
}

}  // namespace orvik::play
