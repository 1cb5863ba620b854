#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Deactivates its own object waitTime seconds after it first becomes active.
class DisableAfterTime : public Component {
 public:
  static void Bind(TypeBuilder<DisableAfterTime>& b) {
    b.Field("waitTime", &DisableAfterTime::waitTime);
  }
  void Start() override;

  float waitTime = 0.0f;

 private:
  Routine DisableLater();
};

}  // namespace ringside
