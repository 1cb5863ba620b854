#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Runs the services' dependency check for analytics and logs a failed one.
class FireBaseAnalyticsInitializer : public Component {
 public:
  static void Bind(TypeBuilder<FireBaseAnalyticsInitializer>& b);
  void Start() override;
};

}  // namespace ringside
