#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// The game's analytics front: level started, completed and failed, each with the level
// number as score. One lives for the whole run; a later copy destroys its own object.
class FireBaseAnalytics : public Component {
 public:
  static void Bind(TypeBuilder<FireBaseAnalytics>& b);
  static Ref<FireBaseAnalytics>& instance();  // one per engine thread
  // The live front; not created on demand (empty until the first one is created).
  static FireBaseAnalytics* Instance() { return instance().Get(); }

  void Awake() override;

  void LevelStarted(int levelNo);
  void LevelCompleted(int levelNo);
  void LevelFailed(int levelNo);
};

}  // namespace ringside
