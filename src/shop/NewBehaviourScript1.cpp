/*
 * Switches between the children of its object, taking the current position from the stored "Index"
 * value. Start sets that value to 0 and shows the first child; NextCube and PreviousCube read it
 * and leave the swap to Step.
 */
#include "shop/NewBehaviourScript1.h"

#include <string>

#include "platform/engine/Engine.h"
#include "progress/StoredKeys.h"

namespace ringside {

void NewBehaviourScript1::Bind(TypeBuilder<NewBehaviourScript1>& b) {
  b.Operation("NextCube", &NewBehaviourScript1::NextCube);
  b.Operation("PreviousCube", &NewBehaviourScript1::PreviousCube);
}

void NewBehaviourScript1::Start() {
  keys::Index.Set(0);
  if (GameObject* first = gameObject().Child(0))
    first->SetActive(true);
  else
    engine().log().Warning("NewBehaviourScript1: no child at position 0 of " + gameObject().name());
}

void NewBehaviourScript1::NextCube() {
  const int p = keys::Index.Get();
  Step(p, p + 1);
}

void NewBehaviourScript1::PreviousCube() {
  const int p = keys::Index.Get();
  Step(p, p - 1);
}

// Both children must exist, else the step does nothing but warn once.
void NewBehaviourScript1::Step(int from, int to) {
  GameObject* current = gameObject().Child(from);
  GameObject* next = gameObject().Child(to);
  // Both lookups come before any change, so a missing neighbour leaves the current child visible.
  if (!current || !next) {
    // Names the missing side: if `from` exists the gap is at `to`, otherwise `from` is reported,
    // even when both are missing.
    engine().log().Warning("NewBehaviourScript1: no child at position " +
                           std::to_string(current ? to : from) + " of " + gameObject().name());
    return;
  }
  current->SetActive(false);
  next->SetActive(true);
}

RINGSIDE_REGISTER_COMPONENT(NewBehaviourScript1)

}  // namespace ringside
