#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Process-wide values that are not persisted. One per engine thread, so sessions that
// run side by side on threads do not share them.
class GlobalConstant : public Component {
 public:
  static void Bind(TypeBuilder<GlobalConstant>& b) {
    b.StaticField("watchVideo", &GlobalConstant::watchVideo);
  }
  // Reward tier of the rewarded video being watched; 1 at every application start.
  static int& watchVideo();
  static void ResetForApplicationStart() { watchVideo() = 1; }
};

}  // namespace ringside
