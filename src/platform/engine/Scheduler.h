#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/OwnedPool.h"

namespace ringside {

class Entity;

// Which clock a timer counts on: game time (follows the time scale), real time (does
// not), or whole fixed steps.
enum class Clock { Game, Real, FixedStep };

using TimerId = std::uint64_t;

// Timers and delayed calls. Each may have an owner (a component, or the object a delayed
// destroy is for); the owner's destruction cancels its timers, and a timer whose owner
// is gone never fires. Each clock keeps its timers in a heap on due time, so a frame
// costs what is due, and an owner's timers are linked, so cancelling them costs what it
// owns.
class Scheduler {
 public:
  // 0 (and no timer) for an owner that is already gone.
  TimerId At(const Entity* owner, Clock clock, double due, std::function<void()> action);
  void Cancel(TimerId id);
  void CancelOwner(const Entity* owner);
  // Fires, in due order (timers due at the same time in the order they were set), every
  // timer of that clock due at `now`, also those that the fired actions add when they
  // are due as well.
  void RunDue(Clock clock, double now);
  std::size_t Pending() const { return timers_.size(); }
  std::size_t PendingFor(const Entity* owner) const;
  void Clear();

 private:
  struct Timer {
    Clock clock = Clock::Game;
    bool owned = false;
    std::size_t heapIndex = 0;
    std::weak_ptr<char> life;
    std::function<void()> action;
  };
  struct Due {
    double due;
    std::uint64_t order;  // ties keep the order the timers were set in
    TimerId id;
  };
  using Heap = std::vector<Due>;

  Heap& HeapOf(Clock clock) { return heaps_[static_cast<std::size_t>(clock)]; }
  void Place(Heap& heap, std::size_t index);
  void SiftUp(Heap& heap, std::size_t index);
  void SiftDown(Heap& heap, std::size_t index);
  void RemoveFromHeap(Heap& heap, std::size_t index);
  void Drop(TimerId id);

  OwnedPool<Timer> timers_;
  std::array<Heap, 3> heaps_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace ringside
