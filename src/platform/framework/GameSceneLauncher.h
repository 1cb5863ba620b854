#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Sits in the boot scene beside the long-lived components: when it first becomes active
// it loads the game scene (at the end of that frame, so the boot scene's other
// components start first and can mark themselves to survive the load).
class GameSceneLauncher : public Component {
 public:
  int sceneIndex = 1;

  static void Bind(TypeBuilder<GameSceneLauncher>& b);
  void Start() override;
};

}  // namespace ringside
