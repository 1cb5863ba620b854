/*
 * Keeps timers in a pool and their due times in one binary min-heap per clock, linked by timer id.
 * Each timer also stores its position in the heap, so cancelling can remove it from the middle
 * without a search. Any code that moves a heap entry must therefore call Place for it.
 */
#include "platform/engine/Scheduler.h"

#include <utility>

#include "platform/engine/Entity.h"

namespace ringside {

namespace {
// Frame times are sums of float steps; a timer due "at" a frame must not slip a frame.
constexpr double kTimeEpsilon = 1e-7;

bool Earlier(double due, std::uint64_t order, double otherDue, std::uint64_t otherOrder) {
  return due < otherDue || (due == otherDue && order < otherOrder);
}
}  // namespace

TimerId Scheduler::At(const Entity* owner, Clock clock, double due, std::function<void()> action) {
  if (owner && !owner->IsAlive()) return 0;
  Timer timer;
  timer.clock = clock;
  timer.owned = owner != nullptr;
  if (owner) timer.life = owner->LifeToken();
  timer.action = std::move(action);
  Heap& heap = HeapOf(clock);
  // The pool entry has to exist first, because Place finds the timer through its id.
  const TimerId id = timers_.Add(owner, std::move(timer));
  heap.push_back({due, nextOrder_++, id});
  // SiftUp records positions only when it swaps, so the starting position is set here.
  Place(heap, heap.size() - 1);
  SiftUp(heap, heap.size() - 1);
  return id;
}

void Scheduler::Place(Heap& heap, std::size_t index) {
  timers_.Find(heap[index].id)->heapIndex = index;
}

void Scheduler::SiftUp(Heap& heap, std::size_t index) {
  while (index > 0) {
    const std::size_t parent = (index - 1) / 2;
    if (!Earlier(heap[index].due, heap[index].order, heap[parent].due, heap[parent].order)) break;
    std::swap(heap[index], heap[parent]);
    Place(heap, index);
    Place(heap, parent);
    index = parent;
  }
}

void Scheduler::SiftDown(Heap& heap, std::size_t index) {
  while (true) {
    std::size_t first = index;
    for (std::size_t child = 2 * index + 1; child <= 2 * index + 2 && child < heap.size(); ++child)
      if (Earlier(heap[child].due, heap[child].order, heap[first].due, heap[first].order))
        first = child;
    if (first == index) return;
    std::swap(heap[index], heap[first]);
    Place(heap, index);
    Place(heap, first);
    index = first;
  }
}

// Fills the gap with the last entry, which may be due earlier than its new parent or later than
// its new children; at most one of the two sifts moves it. The pool entry is left to the caller.
void Scheduler::RemoveFromHeap(Heap& heap, std::size_t index) {
  const std::size_t last = heap.size() - 1;
  if (index != last) {
    heap[index] = heap[last];
    Place(heap, index);
  }
  heap.pop_back();
  if (index < heap.size()) {
    SiftUp(heap, index);
    SiftDown(heap, index);
  }
}

// An id that has already fired or been cancelled is ignored. The heap entry goes first, since its
// position is read from the pool entry.
void Scheduler::Drop(TimerId id) {
  Timer* timer = timers_.Find(id);
  if (!timer) return;
  RemoveFromHeap(HeapOf(timer->clock), timer->heapIndex);
  timers_.Remove(id);
}

void Scheduler::Cancel(TimerId id) { Drop(id); }

// Goes through Drop so that the heap entries are removed along with the pool entries.
void Scheduler::CancelOwner(const Entity* owner) {
  timers_.EndOwner(owner, [this](TimerId id) { Drop(id); });
}

std::size_t Scheduler::PendingFor(const Entity* owner) const {
  std::size_t count = 0;
  timers_.ForEachOf(owner, [&count](TimerId, const Timer& t) {
    if (!t.life.expired()) ++count;
  });
  return count;
}

void Scheduler::RunDue(Clock clock, double now) {
  Heap& heap = HeapOf(clock);
  // The front is read afresh on each pass, as an action may add or cancel timers. With the
  // tolerance, a timer due at 1.00000005 fires when now is 1.0.
  while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
    const TimerId id = heap.front().id;
    // The timer leaves both heap and pool before its action runs, so the action can cancel its own
    // id or set new timers without disturbing this loop.
    RemoveFromHeap(heap, 0);
    Timer timer = timers_.Take(id);
    if (timer.owned && timer.life.expired()) continue;
    timer.action();
  }
}

void Scheduler::Clear() {
  timers_.Clear();
  for (Heap& heap : heaps_) heap.clear();
}

}  // namespace ringside
