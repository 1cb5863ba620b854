#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Entity.h"

namespace ringside {

namespace {
// Frame times are sums of float steps; a timer due "at" a frame must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

TimerId Scheduler::At(const Entity* owner, Clock clock, double due, std::function<void()> action) {
  Timer timer{nextId_++, clock, due, owner, {}, std::move(action)};
  if (owner) timer.life = owner->LifeToken();
  timers_.push_back(std::move(timer));
  return timers_.back().id;
}

void Scheduler::Cancel(TimerId id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Scheduler::CancelOwner(const Entity* owner) {
  std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
}

std::size_t Scheduler::PendingFor(const Entity* owner) const {
  return static_cast<std::size_t>(
      std::count_if(timers_.begin(), timers_.end(),
                    [owner](const Timer& t) { return t.owner == owner && !t.life.expired(); }));
}

void Scheduler::RunDue(Clock clock, double now) {
  while (true) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->clock != clock || it->due > now + kTimeEpsilon) continue;
      if (next == timers_.end() || it->due < next->due ||
          (it->due == next->due && it->id < next->id))
        next = it;
    }
    if (next == timers_.end()) return;
    Timer timer = std::move(*next);
    timers_.erase(next);
    if (timer.owner && timer.life.expired()) continue;
    timer.action();
  }
}

}  // namespace ringside
