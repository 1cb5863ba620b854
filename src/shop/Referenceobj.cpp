/*
 * Searches the engine's scenes for the touch-controls rig by its name and deactivates it.
 */
#include "shop/Referenceobj.h"

#include "platform/engine/Engine.h"

namespace ringside {
namespace {

// Depth first, testing an object before its children; a destroyed object ends the search of its
// branch.
GameObject* FindNamed(GameObject& object, std::string_view name) {
  if (object.IsDestroyed()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.Children())
    if (GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

}  // namespace

void Referenceobj::Bind(TypeBuilder<Referenceobj>& b) {
  b.Operation("trunOff", &Referenceobj::trunOff);
  b.Operation("turnOn", &Referenceobj::turnOn);
}

void Referenceobj::trunOff() {
  for (const auto& scene : engine().Scenes()) {
    for (const auto& root : scene->Roots()) {
      if (GameObject* rig = FindNamed(*root, kRigName)) {
        engine().log().Info("done");
        rig->SetActive(false);
        // Only the first match is hidden, and when no scene has one nothing happens or is logged.
        return;
      }
    }
  }
}

void Referenceobj::turnOn() {}

RINGSIDE_REGISTER_COMPONENT(Referenceobj)

}  // namespace ringside
