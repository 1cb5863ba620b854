#pragma once

#include "platform/engine/EngineAll.h"

namespace ringside {

// On an object whose appearance brings a static ad: each enable starts the waterfall
// while the show-ads switch is on.
class AdsCallingManager : public Component {
 public:
  static void Bind(TypeBuilder<AdsCallingManager>& b);
  void OnEnable() override;
  bool AdsShowInitialFlag();
};

}  // namespace ringside
