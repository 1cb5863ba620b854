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
// Fired from the main thread or from an SDK delivery thread. The list is never changed in
// place: adding or removing a handler makes a new one, and a fire walks the list it took
// under the lock, so firing allocates nothing and never holds the lock while handlers run.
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
    Replace([id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.reset();
  }
  // Live handlers only.
  std::size_t Count() const {
    std::size_t n = 0;
    if (const std::shared_ptr<const List> entries = Taken())
      for (const Entry& e : *entries)
        if (!Dead(e)) ++n;
    return n;
  }

  void Fire(Args... args) {
    const std::shared_ptr<const List> entries = Taken();
    if (!entries) return;
    bool sawDead = false;
    for (const Entry& e : *entries) {
      // Destroyed before or by an earlier handler.
      if (Dead(e)) {
        sawDead = true;
        continue;
      }
      e.handler(args...);
    }
    if (sawDead) DropDead(entries);
  }

 private:
  struct Entry {
    Id id;
    std::optional<std::weak_ptr<char>> owner;
    Handler handler;
  };
  using List = std::vector<Entry>;

  static bool Dead(const Entry& e) { return e.owner && e.owner->expired(); }
  std::shared_ptr<const List> Taken() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Under the lock: the list without the dead handlers and those `drop` picks.
  template <class Drop>
  void Replace(Drop drop, std::optional<Entry> added = std::nullopt) {
    auto next = std::make_shared<List>();
    next->reserve((entries_ ? entries_->size() : 0) + (added ? 1 : 0));
    if (entries_)
      for (const Entry& e : *entries_)
        if (!Dead(e) && !drop(e)) next->push_back(e);
    if (added) next->push_back(std::move(*added));
    entries_ = next->empty() ? nullptr : std::move(next);
  }
  // The handlers of a dead owner go (and what they hold with them) once, after the fire
  // that found them, unless the list changed meanwhile.
  void DropDead(const std::shared_ptr<const List>& seen) {
    std::lock_guard lock(mutex_);
    if (entries_ == seen) Replace([](const Entry&) { return false; });
  }
  Id Insert(std::optional<std::weak_ptr<char>> owner, Handler handler) {
    std::lock_guard lock(mutex_);
    const Id id = nextId_++;
    Replace([](const Entry&) { return false; }, Entry{id, std::move(owner), std::move(handler)});
    return id;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> entries_;  // null: none
  Id nextId_ = 1;
};

}  // namespace ringside
