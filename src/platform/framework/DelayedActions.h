#pragma once

#include <cstdint>
#include <functional>

namespace ringside {

class Component;

// The framework's two kinds of delayed action. A synchronized action counts the
// framework's fixed steps, as every peer of a networked game counts them; a local one runs
// after that much game time on this device only. Each belongs to an owner and ends
// unrun when its owner goes; an action given no owner belongs to the default owner.
class DelayedActions {
 public:
  explicit DelayedActions(const Component& defaultOwner) : defaultOwner_(defaultOwner) {}

  // Once, after floor(seconds x fixed steps per second) fixed steps.
  void Synchronized(std::function<void()> action, double seconds, const Component* owner) const;
  // Once, after that much game time.
  void Local(std::function<void()> action, double seconds, const Component* owner) const;

  // Whole fixed steps in `seconds` at that rate, rounded down; 0 for no time or no rate.
  static std::int64_t SynchronizedDelaySteps(double seconds, int fixedStepsPerSecond);

 private:
  const Component& defaultOwner_;
};

}  // namespace ringside
