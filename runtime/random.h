// The movie's one source of chance: random(n) from a seedable generator, so a seed replays a game.
#pragma once

#include <cstdint>
#include <random>

namespace orvik::rt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // A uniform integer 0..n-1; 0 when n < 1.
  int operator()(int n) {
    if (n < 1) return 0;
    return static_cast<int>(unit() * n);
  }
  // A uniform number in [0, 1), from 53 bits of the generator (the same on every platform).
  double unit() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace orvik::rt
