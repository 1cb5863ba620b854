#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Shows or hides one object every frame by the stored switch "cf" (1 hides, 0 shows).
class turncf : public Component {
 public:
  static void Bind(TypeBuilder<turncf>& b) { b.Field("cf", &turncf::cf); }
  void Update() override;

  Ref<GameObject> cf;
};

}  // namespace ringside
