#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Hides the touch-controls package's on-screen button rig.
class Referenceobj : public Component {
 public:
  static void Bind(TypeBuilder<Referenceobj>& b);

  void trunOff();
  void turnOn();

  // The object name the touch-controls package gives its rig.
  static constexpr std::string_view kRigName = "TouchControlsRig";
};

}  // namespace ringside
