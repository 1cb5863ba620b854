/*
 * Shows one child of an object at a time, with the position kept in the preference store instead
 * of in a member. Each press reads that position, looks up the current child and its neighbour,
 * and swaps them only when both exist. The new position is written last, so a refused step changes
 * neither the children nor the store.
 */
#include "shop/Change.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void Change::Bind(TypeBuilder<Change>& b) {
  b.Operation("NextCharacter", &Change::NextCharacter);
  b.Operation("PreviousCharacter", &Change::PreviousCharacter);
}

void Change::Start() {
  PrefStore::Current().SetInt(keys::CharacterIndex, 1);
  if (GameObject* child = ChildOrWarn(kFirstShown)) child->SetActive(true);
}

void Change::NextCharacter() {
  Log& log = engine().log();
  log.Info("next");
  PrefStore& prefs = PrefStore::Current();
  const int p = prefs.GetInt(keys::CharacterIndex, 0);
  log.Info("next index" + std::to_string(p));
  GameObject* current = ChildOrWarn(p);
  // The neighbour is looked up only once the current child is found, so a failed step logs one
  // warning, not two. With children 0 to 3 and position 3 stored, child 4 is missing and position
  // 3 stays.
  GameObject* next = current ? ChildOrWarn(p + 1) : nullptr;
  if (!next) return;
  current->SetActive(false);
  log.Info("false" + current->name());
  next->SetActive(true);
  log.Info("true" + next->name());
  prefs.SetInt(keys::CharacterIndex, p + 1);
}

void Change::PreviousCharacter() {
  engine().log().Info("previosus");
  PrefStore& prefs = PrefStore::Current();
  const int p = prefs.GetInt(keys::CharacterIndex, 1);
  GameObject* current = ChildOrWarn(p);
  GameObject* previous = current ? ChildOrWarn(p - 1) : nullptr;
  if (!previous) return;
  current->SetActive(false);
  previous->SetActive(true);
  prefs.SetInt(keys::CharacterIndex, p - 1);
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
