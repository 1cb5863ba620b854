#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Shows the decoration of the stage the battle is fought on (stage k of the framework's
// stage list shows decoration k + 1); with no battle stage (no framework, no stage picked
// yet), the one that "stagenumber" names.
class Turning : public Component {
 public:
  static void Bind(TypeBuilder<Turning>& b);
  void Start() override;

  Ref<GameObject> stage1;
  Ref<GameObject> stage2;
  Ref<GameObject> stage3;
};

}  // namespace ringside
