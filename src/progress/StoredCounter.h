#pragma once

namespace ringside {

// The one rule for arithmetic on stored counters (coins, locks, unlock counts, tier
// counts): a result past the 32-bit range stops at its end instead of wrapping, so a
// balance never turns negative and a lock never falls back to the first level.
class StoredCounter {
 public:
  static int Add(int value, int amount);
  static int Subtract(int value, int amount);
};

}  // namespace ringside
