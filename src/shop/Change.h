#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A next/previous switcher over its object's children, remembered in "CharacterIndex".
class Change : public Component {
 public:
  static void Bind(TypeBuilder<Change>& b);

  void Start() override;
  void NextCharacter();
  void PreviousCharacter();

 private:
  static constexpr int kFirstShown = 5;
  GameObject* ChildOrWarn(int position) const;
};

}  // namespace ringside
