#pragma once

#include <cstdint>
#include <random>

namespace ringside {

// The engine's seeded random source: the same seed gives the same run.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  // An integer from the half-open range [minInclusive, maxExclusive).
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator_);
  }
  // A float in [0, 1).
  float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_); }

 private:
  std::mt19937 generator_;
};

}  // namespace ringside
