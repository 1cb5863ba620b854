/*
 * Steps through the object's children by switching their active flags and storing the new
 * position. Each step looks up both the current child and its neighbour before it changes
 * anything, then hides one, shows the other and writes the key last, so a refused step leaves both
 * display and stored position alone.
 */
#include "shop/Change.h"

#include <string>

#include "platform/engine/Engine.h"
#include "progress/StoredKeys.h"

namespace ringside {

void Change::Bind(TypeBuilder<Change>& b) {
  b.Operation("NextCharacter", &Change::NextCharacter);
  b.Operation("PreviousCharacter", &Change::PreviousCharacter);
}

void Change::Start() {
  keys::CharacterIndex.Set(1);
  if (GameObject* child = ChildOrWarn(kFirstShown)) child->SetActive(true);
}

void Change::NextCharacter() {
  Log& log = engine().log();
  log.Info("next");
  const int p = keys::CharacterIndex.Get();
  log.Info("next index" + std::to_string(p));
  GameObject* current = ChildOrWarn(p);
  // The neighbour is looked up only if the current child exists, which keeps it to one warning.
  // With four children and p = 3, position 4 is missing and the step ends here.
  GameObject* next = current ? ChildOrWarn(p + 1) : nullptr;
  if (!next) return;
  current->SetActive(false);
  log.Info("false" + current->name());
  next->SetActive(true);
  log.Info("true" + next->name());
  keys::CharacterIndex.Set(p + 1);
}

void Change::PreviousCharacter() {
  engine().log().Info("previosus");
  const int p = keys::CharacterIndexStepBack.Get();
  GameObject* current = ChildOrWarn(p);
  GameObject* previous = current ? ChildOrWarn(p - 1) : nullptr;
  if (!previous) return;
  current->SetActive(false);
  previous->SetActive(true);
  keys::CharacterIndex.Set(p - 1);
}

// A child that does not exist makes the whole step do nothing, with one warning.
GameObject* Change::ChildOrWarn(int position) const {
  GameObject* child = gameObject().Child(position);
  if (!child)
    engine().log().Warning("Change: no child at position " + std::to_string(position) + " of " +
                           gameObject().name());
  return child;
}

RINGSIDE_REGISTER_COMPONENT(Change)

}  // namespace ringside
