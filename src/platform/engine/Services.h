#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace ringside {

// Platform pieces by interface type: the engine knows none of them, the game asks for
// the one it needs. A lookup is one hash probe, no allocation.
class Services {
 public:
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    items_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* Get() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  std::shared_ptr<T> Shared() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  void Clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace ringside
