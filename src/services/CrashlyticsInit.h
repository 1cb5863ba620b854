#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Runs the services' dependency check for crash reporting: brings up the default app
// when it succeeds, logs it when it fails.
class CrashlyticsInit : public Component {
 public:
  static void Bind(TypeBuilder<CrashlyticsInit>& b);
  void Awake() override;
};

}  // namespace ringside
