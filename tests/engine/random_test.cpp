// The engine's random source: seeded runs repeat, draws stay in their range.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
namespace {

std::vector<float> Draw(Random& random, int n, float lo, float hi) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Range(lo, hi));
  return out;
}

TEST(Random, ASeedRepeatsItsDrawsAndEachDrawStaysInItsRange) {
  Engine engine;
  engine.random().Seed(7);
  const std::vector<float> first = Draw(engine.random(), 200, -1.0f, 1.0f);
  engine.random().Seed(7);
  EXPECT_EQ(Draw(engine.random(), 200, -1.0f, 1.0f), first);
  Random other(8);
  EXPECT_NE(Draw(other, 200, -1.0f, 1.0f), first);
  float low = 1.0f;
  float high = -1.0f;
  for (float v : first) {
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Spread over the range, not stuck at one end.
  EXPECT_LT(low, -0.8f);
  EXPECT_GT(high, 0.8f);
  // An empty or reversed range gives its low end.
  EXPECT_EQ(other.Range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(other.Range(3.0f, 1.0f), 3.0f);
}

}  // namespace
}  // namespace engine
