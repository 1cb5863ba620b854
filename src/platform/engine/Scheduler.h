#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ringside {

class Entity;

// Which clock a timer counts on: game time (follows the time scale), real time (does
// not), or whole fixed steps.
enum class Clock { Game, Real, FixedStep };

using TimerId = std::uint64_t;

// Timers and delayed calls. Each may have an owner (a component, or the object a delayed
// destroy is for); the owner's destruction cancels its timers, and a timer whose owner
// is gone never fires.
class Scheduler {
 public:
  TimerId At(const Entity* owner, Clock clock, double due, std::function<void()> action);
  void Cancel(TimerId id);
  void CancelOwner(const Entity* owner);
  // Fires, in due order, every timer of that clock due at `now`, also those that the
  // fired actions add when they are due as well.
  void RunDue(Clock clock, double now);
  std::size_t Pending() const { return timers_.size(); }
  std::size_t PendingFor(const Entity* owner) const;
  void Clear() { timers_.clear(); }

 private:
  struct Timer {
    TimerId id;
    Clock clock;
    double due;
    const Entity* owner;
    std::weak_ptr<char> life;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  TimerId nextId_ = 1;
};

}  // namespace ringside
