#pragma once

#include "platform/engine/EngineAll.h"

namespace ringside {

// An ad-loading panel that removes its own object 0.3 seconds after it is enabled.
class DestroyAdsLoadPannel : public Component {
 public:
  static void Bind(TypeBuilder<DestroyAdsLoadPannel>&) {}
  void OnEnable() override { engine().Destroy(&gameObject(), 0.3); }
};

}  // namespace ringside
