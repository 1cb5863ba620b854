#pragma once

#include <cstdint>

namespace ringside {

// The fight's random source: a PCG32 generator (permuted congruential, one 64-bit word of
// state), held by value so that copying the fight's state copies where its dice are.
struct FightRandom {
  std::uint64_t state = 0;

  FightRandom() = default;
  explicit FightRandom(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ull + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  std::uint32_t operator()() { return Next(); }

  // 0 .. bound - 1 (bound above 0), by multiply-and-shift: no division, a bias under 2^-32 per
  // bound.
  std::uint32_t Below(std::uint32_t bound) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * bound) >> 32);
  }
  // Chance in thousandths: true with probability perMille / 1000.
  bool Chance(int perMille) { return static_cast<int>(Below(1000)) < perMille; }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ull;
};

}  // namespace ringside
