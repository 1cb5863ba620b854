/*
 * Keeps the tree of objects: a parent owns its children, a scene owns its roots, and back pointers
 * lead upwards. Each object caches whether it is active in the hierarchy, and changes to its own
 * flag or its parent pass through one recursive update. That update calls the engine's activation
 * hooks only for live objects, so a tree still being built changes state silently.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  std::string path;
  // Names are put in front while climbing, so B under root A gives "/B", then "/A/B".
  for (const GameObject* o = this; o; o = o->parent_) path = "/" + o->name_ + path;
  return path;
}

bool GameObject::TakesPresses() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->pressesBlocked_) return false;
  return true;
}

// Destroyed children still in the list keep their index here, whereas FindChild skips them.
GameObject* GameObject::Child(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (!child->destroyed_ && child->name_ == name) return child.get();
  return nullptr;
}

// For "A/B" the first pass finds child A and cuts "A/", and the second finds B and stops. A
// missing step leaves null, which ends the loop.
GameObject* GameObject::FindDescendant(std::string_view relativePath) const {
  const GameObject* found = this;
  while (found) {
    std::size_t slash = relativePath.find('/');
    found = found->FindChild(relativePath.substr(0, slash));
    if (slash == std::string_view::npos) break;
    relativePath.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(found);
}

// Only the root's scene pointer counts; SetParent clears it when a root moves under a parent.
Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  // Under an inactive parent, switching on only stores the flag: the combined state stays false
  // and no hook runs.
  UpdateHierarchyActive(parentActive, live_);
}

void GameObject::UpdateHierarchyActive(bool parentActive, bool runHooks) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) {
    // Children may still differ when the template was built inactive.
    if (!runHooks) {
      for (auto& child : children_) child->UpdateHierarchyActive(now, runHooks);
    }
    return;
  }
  activeInHierarchy_ = now;
  if (runHooks) {
    // Snapshot by index: hooks may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      // Checked on every turn, since a hook that just ran may have destroyed this object or a
      // later component.
      if (c->destroyed_ || destroyed_) continue;
      if (now)
        engine_->ActivateComponent(c);
      else
        engine_->DeactivateComponent(c);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (destroyed_) return;
    children_[i]->UpdateHierarchyActive(now, runHooks);
  }
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  // Holds ownership between the two lists, so the object survives leaving the old one.
  std::unique_ptr<GameObject> owned;
  if (parent_) {
    owned = parent_->DetachChild(this);
  } else if (scene_) {
    auto& roots = scene_->roots_;
    auto it =
        std::find_if(roots.begin(), roots.end(), [this](const auto& r) { return r.get() == this; });
    if (it != roots.end()) {
      owned = std::move(*it);
      roots.erase(it);
    }
    scene_ = nullptr;
  }
  if (!owned) return;
  if (parent) {
    owned->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* target = engine_->ActiveScene();
    owned->scene_ = target;
    target->roots_.push_back(std::move(owned));
  }
  UpdateHierarchyActive(parent ? parent->activeInHierarchy_ : true, live_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // Looks up the type by the component's dynamic class, unless it was already set.
  if (!c->typeInfo_) c->typeInfo_ = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
  components_.push_back(std::move(component));
  if (live_) {
    engine_->Track(c);
    // On an inactive object activation waits until UpdateHierarchyActive turns it on.
    if (activeInHierarchy_) engine_->ActivateComponent(c);
  }
  return c;
}

}  // namespace ringside
