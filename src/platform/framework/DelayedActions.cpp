/*
 * Turns a delay in seconds into a due moment on one of two scheduler clocks, fixed steps or game
 * time, and queues the action under its owner. Empty actions are dropped.
 */
#include "platform/framework/DelayedActions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace ringside {

std::int64_t DelayedActions::SynchronizedDelaySteps(double seconds, int fixedStepsPerSecond) {
  // Written as a negated test so that NaN gives 0 as well.
  if (!(seconds > 0) || fixedStepsPerSecond <= 0) return 0;
  // Decimal seconds are not exact in binary (0.58 x 50 is 28.99..): a hair of slack keeps
  // whole step counts whole before rounding down.
  double steps = std::floor(seconds * fixedStepsPerSecond + 1e-6);
  // The cap keeps the cast in range; converting a double too large for 64 bits is undefined.
  return static_cast<std::int64_t>(std::min(steps, 1e15));
}

void DelayedActions::Synchronized(std::function<void()> action, double seconds,
                                  const Component* owner) const {
  if (!action) return;
  Engine& e = defaultOwner_.engine();
  // At step 100 and 50 steps per second, 0.8 seconds falls due at step 140.
  const double due = static_cast<double>(e.fixedStepCount()) +
                     static_cast<double>(SynchronizedDelaySteps(seconds, e.fixedStepRate()));
  e.scheduler().At(owner ? owner : &defaultOwner_, Clock::FixedStep, due, std::move(action));
}

void DelayedActions::Local(std::function<void()> action, double seconds,
                           const Component* owner) const {
  if (!action) return;
  Engine& e = defaultOwner_.engine();
  e.scheduler().At(owner ? owner : &defaultOwner_, Clock::Game, e.time() + std::max(0.0, seconds),
                   std::move(action));
}

}  // namespace ringside
