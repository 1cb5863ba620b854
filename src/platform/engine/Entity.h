#pragma once

#include <memory>

namespace ringside {

// Base of everything a handle can point at: objects and components. The token dies
// with the entity, so every Ref to it reads as empty from that moment on.
class Entity {
 public:
  Entity() = default;
  // A copy is a new entity with a life of its own.
  Entity(const Entity&) : life_(std::make_shared<char>(0)) {}
  Entity& operator=(const Entity&) { return *this; }
  virtual ~Entity() = default;

  std::weak_ptr<char> LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace ringside
