/*
 * Switches a component on and off and hands its delayed calls and routines to the engine, naming
 * the component as owner so they end with it.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// The copy has no object until its maker sets gameObject_, as Engine::CloneTree does; engine()
// must not be called before that.
Component::Component(const Component& other)
    : Entity(other), typeInfo_(other.typeInfo_), enabled_(other.enabled_) {}

Component::~Component() = default;

Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() &&
         gameObject_->IsLive();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even when no hook can run yet; Engine::Register reads it once the object
  // goes live.
  if (!gameObject_ || !gameObject_->IsLive() || !gameObject_->activeInHierarchy()) return;
  if (enabled)
    engine().ActivateComponent(this);
  else
    engine().DeactivateComponent(this);
}

void Component::Invoke(std::string_view operation, double seconds) {
  Engine& e = engine();
  // Found now, so the timer holds two pointers and fits the function's own storage:
  // a delayed call repeated every few seconds (a rotation) allocates nothing.
  const OperationInfo* op = typeInfo_ ? typeInfo_->FindOperation(operation, 0) : nullptr;
  if (!op) {
    // An unknown operation is reported when the delay ends. The name is copied because the
    // caller's view may be gone by then.
    e.scheduler().At(this, Clock::Game, e.time() + seconds, [this, name = std::string(operation)] {
      engine().log().Error("Invoke: no operation " + name);
    });
    return;
  }
  e.scheduler().At(this, Clock::Game, e.time() + seconds,
                   [this, op] { op->call(this, {}, nullptr); });
}

void Component::StartRoutine(Routine routine) { engine().StartRoutine(this, std::move(routine)); }

}  // namespace ringside
