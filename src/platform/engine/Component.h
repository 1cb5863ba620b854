#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/Entity.h"
#include "platform/engine/Ref.h"

namespace ringside {

class Engine;
class GameObject;
class Routine;
struct TypeInfo;

// Base of every component. The engine calls the hooks in this order: Awake when
// created, OnEnable each time it becomes active and enabled, Start once before its
// first Update or FixedUpdate, then Update every frame and FixedUpdate every fixed
// step, OnDisable, OnDestroy. OnApplicationPause and OnPointerDown come as they happen.
class Component : public Entity {
 public:
  Component() = default;
  // A copy keeps the fields and none of the engine state: it is a new component.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnPointerDown() {}

  GameObject& gameObject() const { return *gameObject_; }
  Engine& engine() const;
  const TypeInfo* typeInfo() const { return typeInfo_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;  // defined in GameObject.h

  // Runs the registered operation `operation` (no arguments) after `seconds` of game
  // time, as long as this component lives.
  void Invoke(std::string_view operation, double seconds);
  // Starts a timed routine owned by this component; it ends when the component does.
  void StartRoutine(Routine routine);

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneBuilder;
  friend class TypeRegistry;

  // Which per-frame hooks the concrete type T overrides. Once started, a component without
  // its own Update or FixedUpdate is skipped in that loop without reading its object (most
  // components are widgets with neither), so frames cost little per idle component.
  template <class T>
  void NoteHooks() {
    hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  }

  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledHookCalled_ = false;  // OnEnable ran and OnDisable did not yet
  bool destroyed_ = false;
  bool hasUpdate_ = true;  // unknown types run every hook
  bool hasFixedUpdate_ = true;
  // The engine's bookkeeping: creation order, place among its components, and whether
  // the frame's update and fixed-step lists hold it.
  std::uint64_t order_ = 0;
  std::size_t slot_ = 0;
  bool inUpdates_ = false;
  bool inFixedSteps_ = false;
};

}  // namespace ringside
