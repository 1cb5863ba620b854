#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Steps through the shop's row of entries and stores the position and its price.
class MyCharactors : public Component {
 public:
  static void Bind(TypeBuilder<MyCharactors>& b);

  void Start() override;
  void Update() override;

  void NextMyNewCharacter();
  void PreviousMyNewCharacter();
  // Shows the entry at `position` and stores it with its price, as a step there would.
  void ShowEntry(int position);

  int CharacterIndex = 0;
  std::vector<Ref<GameObject>> weaponsList;
  int pricePerPosition = 300;  // "Price" = position x this (the economy's shop price)

 private:
  static constexpr int kLastEntry = 11;

  GameObject* Entry(int i) const;
  bool StepTo(int to);
  int warnedIndex_ = -1;  // the missing position last warned about in Update
};

}  // namespace ringside
