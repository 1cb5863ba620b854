#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ringside {

class Entity;

// Entries reached through handles (a slot and a generation) that go stale when the entry
// ends, each with an optional owner. The entries of one owner are linked together, so
// ending an owner costs what it owns, not what the pool holds. Slots are reused: a steady
// flow of entries allocates nothing.
template <class T>
class OwnedPool {
 public:
  using Handle = std::uint64_t;  // 0 is no entry

  Handle Add(const Entity* owner, T value) {
    std::uint32_t index;
    if (free_ != kNone) {
      index = free_;
      free_ = slots_[index].next;
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.used = true;
    slot.next = kNone;
    slot.value = std::move(value);
    if (owner) Link(index, owner);
    ++size_;
    return HandleOf(index);
  }

  T* Find(Handle handle) {
    Slot* slot = SlotOf(handle);
    return slot ? &slot->value : nullptr;
  }
  const T* Find(Handle handle) const { return const_cast<OwnedPool*>(this)->Find(handle); }
  const Entity* OwnerOf(Handle handle) const {
    const Slot* slot = const_cast<OwnedPool*>(this)->SlotOf(handle);
    return slot ? slot->owner : nullptr;
  }

  // Ends the entry and hands its value back; the handle must be live.
  T Take(Handle handle) {
    const auto index = static_cast<std::uint32_t>(handle);
    Slot& slot = slots_[index];
    T value = std::move(slot.value);
    Release(index);
    return value;
  }
  void Remove(Handle handle) {
    if (SlotOf(handle)) Take(handle);
  }

  // Calls f(handle, value) for each entry of the owner, newest first.
  template <class F>
  void ForEachOf(const Entity* owner, F f) const {
    auto it = heads_.find(owner);
    if (it == heads_.end()) return;
    for (std::uint32_t i = it->second; i != kNone; i = slots_[i].next)
      f(HandleOf(i), std::as_const(slots_[i].value));
  }
  template <class F>
  void ForEach(F f) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].used) f(HandleOf(i), slots_[i].value);
  }

  // Ends an owner: each of its entries, newest first, is first released from the owner
  // and then given to end(handle), which removes it or lets it live on without an owner.
  // end may add and remove entries.
  template <class F>
  void EndOwner(const Entity* owner, F end) {
    while (true) {
      auto it = heads_.find(owner);
      if (it == heads_.end()) return;
      const std::uint32_t index = it->second;
      if (index == kNone) {
        heads_.erase(it);
        return;
      }
      Unlink(index);
      end(HandleOf(index));
    }
  }

  std::size_t size() const { return size_; }
  void Clear() {
    slots_.clear();
    free_ = kNone;
    heads_.clear();
    size_ = 0;
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
    const Entity* owner = nullptr;
    std::uint32_t prev = kNone;  // the owner's other entries
    std::uint32_t next = kNone;  // or, while unused, the next unused slot
    T value{};
  };

  Handle HandleOf(std::uint32_t index) const {
    return (static_cast<Handle>(slots_[index].generation) << 32) | index;
  }
  Slot* SlotOf(Handle handle) {
    const auto index = static_cast<std::uint32_t>(handle);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.used || slot.generation != static_cast<std::uint32_t>(handle >> 32)) return nullptr;
    return &slot;
  }
  // An owner keeps its list head after its last entry ends, so an owner that starts one
  // timer after another allocates nothing; EndOwner drops it.
  void Link(std::uint32_t index, const Entity* owner) {
    Slot& slot = slots_[index];
    slot.owner = owner;
    auto [it, added] = heads_.try_emplace(owner, kNone);
    slot.prev = kNone;
    slot.next = it->second;
    if (slot.next != kNone) slots_[slot.next].prev = index;
    it->second = index;
  }
  void Unlink(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.owner) return;
    if (slot.prev != kNone)
      slots_[slot.prev].next = slot.next;
    else
      heads_.find(slot.owner)->second = slot.next;
    if (slot.next != kNone) slots_[slot.next].prev = slot.prev;
    slot.owner = nullptr;
    slot.prev = slot.next = kNone;
  }
  void Release(std::uint32_t index) {
    Unlink(index);
    Slot& slot = slots_[index];
    slot.used = false;
    slot.value = T{};
    if (++slot.generation == 0) slot.generation = 1;
    slot.next = free_;
    free_ = index;
    --size_;
  }

  std::vector<Slot> slots_;
  std::uint32_t free_ = kNone;                              // the unused slots, linked through next
  std::unordered_map<const Entity*, std::uint32_t> heads_;  // owner -> its newest entry
  std::size_t size_ = 0;
};

}  // namespace ringside
