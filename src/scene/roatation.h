#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Spins its object about its own z axis, Speed x 10 degrees per second.
class roatation : public Component {
 public:
  static void Bind(TypeBuilder<roatation>& b) { b.Field("Speed", &roatation::Speed); }
  void Update() override;

  int Speed = 10;
};

}  // namespace ringside
