#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Entity.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace ringside {

class Component;
class Engine;
class Scene;

// A scene object: a name, an active flag, ordered children, a transform and components.
// It owns its children and components; the engine owns the roots.
class GameObject : public Entity {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string Path() const;  // "/Root/Child"

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  // The child at that position, or null when there is none (no out-of-range read).
  GameObject* Child(int index) const;
  GameObject* FindChild(std::string_view name) const;
  // The object at "Child/Grandchild" below this one, or null.
  GameObject* FindDescendant(std::string_view relativePath) const;
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // Moves this object under `parent` (null: a root of the active scene).
  void SetParent(GameObject* parent);

  // Transform: world position and rotation about z in degrees.
  Vector3 position;
  float rotationZ = 0.0f;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);

  // A tree that is on its way out (a screen fading to the next one) takes no presses:
  // pointer presses and button clicks below it do nothing.
  void BlockPresses() { pressesBlocked_ = true; }
  bool TakesPresses() const;

  bool IsDestroyed() const { return destroyed_; }
  bool IsTemplate() const { return isTemplate_; }
  bool IsLive() const { return live_; }
  Scene* scene() const;

 private:
  friend class Engine;
  friend class SceneBuilder;
  void UpdateHierarchyActive(bool parentActive, bool runHooks);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  Engine* engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool isTemplate_ = false;  // part of a prefab template: never awakened or updated
  bool pressesBlocked_ = false;
  bool live_ = false;             // registered with the engine and receiving hooks
  bool sweepComponents_ = false;  // the engine's marks while it frees what was destroyed
  bool sweepChildren_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::AddComponent() {
  auto c = std::make_unique<T>();
  c->template NoteHooks<T>();
  return static_cast<T*>(AddComponent(std::move(c)));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace ringside
