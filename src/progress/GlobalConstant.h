#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class Engine;

// Values of the running game that are not persisted. They live with the game's engine,
// so each game has one of each whichever thread reads it, and a new application start
// (a new engine) begins from the initial values.
class GlobalConstant : public Component {
 public:
  static void Bind(TypeBuilder<GlobalConstant>& b) {
    b.StaticField("watchVideo", &GlobalConstant::watchVideo);
  }
  // Reward tier of the rewarded video being watched; 1 at every application start.
  static int& watchVideo();  // of this thread's engine
  static int& watchVideo(Engine& engine);
};

}  // namespace ringside
