#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Entity.h"

namespace ringside {

// An SDK event list (the `+=` of the real SDKs). A handler added with an owner is
// skipped and dropped once the owner is destroyed, so no event reaches a dead component.
// Fired from the main thread or from an SDK delivery thread: the list is locked while it
// is copied, never while handlers run.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) { return Insert(std::nullopt, std::move(handler)); }
  Id Add(const Entity& owner, Handler handler) {
    return Insert(owner.LifeToken(), std::move(handler));
  }
  void Remove(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }
  // Live handlers only.
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Entry& e : entries_)
      if (!e.owner || !e.owner->expired()) ++n;
    return n;
  }

  void Fire(Args... args) {
    std::vector<Entry> copy;
    {
      std::lock_guard lock(mutex_);
      std::erase_if(entries_, [](const Entry& e) { return e.owner && e.owner->expired(); });
      copy = entries_;
    }
    for (const Entry& e : copy) {
      if (e.owner && e.owner->expired()) continue;  // destroyed by an earlier handler
      e.handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    std::optional<std::weak_ptr<char>> owner;
    Handler handler;
  };
  Id Insert(std::optional<std::weak_ptr<char>> owner, Handler handler) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{nextId_, std::move(owner), std::move(handler)});
    return nextId_++;
  }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace ringside
