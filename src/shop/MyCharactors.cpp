/*
 * Moves through a list of entries with one position, `CharacterIndex`, that steps, jumps and the
 * per-frame update share. Next, previous and direct jumps go through StepTo, which swaps the
 * visible entry and moves the position; the caller then passes the new position and its price to
 * Economy. A step to a position without an entry changes nothing but the log.
 */
#include "shop/MyCharactors.h"

#include <string>

#include "platform/engine/Engine.h"
#include "progress/Economy.h"

namespace ringside {

void MyCharactors::Bind(TypeBuilder<MyCharactors>& b) {
  b.Field("CharacterIndex", &MyCharactors::CharacterIndex);
  b.Field("weaponsList", &MyCharactors::weaponsList);
  b.Field("pricePerPosition", &MyCharactors::pricePerPosition);
  b.Operation("NextMyNewCharacter", &MyCharactors::NextMyNewCharacter);
  b.Operation("PreviousMyNewCharacter", &MyCharactors::PreviousMyNewCharacter);
}

void MyCharactors::Start() {
  for (int i = 0; i <= kLastEntry; ++i)
    if (GameObject* entry = Entry(i)) entry->SetActive(false);
  if (GameObject* first = Entry(0)) first->SetActive(true);
}

void MyCharactors::Update() {
  // Runs every frame, so the current entry comes back if something else hides it.
  if (GameObject* entry = Entry(CharacterIndex)) {
    entry->SetActive(true);
  } else if (warnedIndex_ != CharacterIndex) {
    // Once per missing position, not every frame.
    warnedIndex_ = CharacterIndex;
    engine().log().Warning("MyCharactors: no entry at position " + std::to_string(CharacterIndex));
  }
}

void MyCharactors::NextMyNewCharacter() {
  if (CharacterIndex + 1 > kLastEntry) return;
  const int old = CharacterIndex;
  if (!StepTo(old + 1)) return;
  engine().log().Info("NewNext" + std::to_string(old));
  // Must follow StepTo, which has just moved CharacterIndex: a step from 2 to 3 at the default 300
  // offers position 3 for 900.
  Economy::ShowForSale(CharacterIndex, CharacterIndex * pricePerPosition);
}

void MyCharactors::PreviousMyNewCharacter() {
  if (CharacterIndex <= 0) return;
  const int old = CharacterIndex;
  if (!StepTo(old - 1)) return;
  engine().log().Info("NewBAck" + std::to_string(old));
  Economy::ShowForSale(CharacterIndex, CharacterIndex * pricePerPosition);
}

void MyCharactors::ShowEntry(int position) {
  if (StepTo(position)) Economy::ShowForSale(CharacterIndex, CharacterIndex * pricePerPosition);
}

GameObject* MyCharactors::Entry(int i) const {
  if (i < 0 || i >= static_cast<int>(weaponsList.size())) return nullptr;
  return weaponsList[static_cast<std::size_t>(i)].Get();
}

// One entry shows at a time: the one left is hidden.
bool MyCharactors::StepTo(int to) {
  GameObject* next = Entry(to);
  // Checked before anything changes, so a failed step keeps the old entry, position and price.
  if (!next) {
    engine().log().Warning("MyCharactors: no entry at position " + std::to_string(to));
    return false;
  }
  // Hide first, then show: ShowEntry may ask for the current position, and the reverse order would
  // leave that entry hidden.
  if (GameObject* left = Entry(CharacterIndex)) left->SetActive(false);
  next->SetActive(true);
  CharacterIndex = to;
  return true;
}

RINGSIDE_REGISTER_COMPONENT(MyCharactors)

}  // namespace ringside
