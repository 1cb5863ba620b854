#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Shows the stage decoration of the stage chosen on the level-selection screen.
class Turning : public Component {
 public:
  static void Bind(TypeBuilder<Turning>& b);
  void Start() override;

  Ref<GameObject> stage1;
  Ref<GameObject> stage2;
  Ref<GameObject> stage3;
};

}  // namespace ringside
