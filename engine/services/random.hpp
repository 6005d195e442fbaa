#pragma once
// Uniform random numbers for the game (camera shake and the like). One source per engine; a
// test seeds it to get the same numbers every run. Not for anything that needs secrecy.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Seeded from the machine's entropy source.
  Random();
  explicit Random(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // A float drawn uniformly from [lo, hi] (lo when hi <= lo).
  float Range(float lo, float hi);

 private:
  std::mt19937 generator_;
};

}  // namespace engine
