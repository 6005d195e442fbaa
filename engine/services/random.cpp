#include "engine/services/random.hpp"

namespace engine {

Random::Random() {
  std::random_device entropy;
  Seed(entropy());
}

float Random::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // Our own mapping of the 32 raw bits: the library's distributions differ between standard
  // libraries, and a seeded run should draw the same numbers everywhere.
  const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(static_cast<double>(lo) + unit * (static_cast<double>(hi) - static_cast<double>(lo)));
}

}  // namespace engine
