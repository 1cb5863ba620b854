#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Removes its own object destroyTime seconds after it first becomes active.
class DestroyScript : public Component {
 public:
  static void Bind(TypeBuilder<DestroyScript>& b) {
    b.Field("destroyTime", &DestroyScript::destroyTime);
  }
  void Start() override;

  float destroyTime = 0.5f;
};

}  // namespace ringside
