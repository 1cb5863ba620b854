/*
 * Computes in 64 bits, where two ints cannot overflow, then clamps to int.
 */
#include "progress/StoredCounter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ringside {

namespace {

int Clamp(std::int64_t value) {
  constexpr std::int64_t lowest = std::numeric_limits<int>::min();
  constexpr std::int64_t highest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lowest, highest));
}

}  // namespace

int StoredCounter::Add(int value, int amount) {
  return Clamp(static_cast<std::int64_t>(value) + amount);
}

// Holds even for the lowest amount: 0 minus -2147483648 stops at 2147483647.
int StoredCounter::Subtract(int value, int amount) {
  return Clamp(static_cast<std::int64_t>(value) - amount);
}

}  // namespace ringside
