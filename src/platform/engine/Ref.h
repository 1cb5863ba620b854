#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/Entity.h"

namespace ringside {

// A non-owning handle to an object or component; empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = static_cast<const Entity*>(target)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    target_ = nullptr;
    token_.reset();
  }
  // The raw target even when gone: only for identity (remapping copies).
  T* Unchecked() const { return target_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace ringside
