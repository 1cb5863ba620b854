#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/Vector.h"

namespace ringside {

// Idle bobbing of a decoration along a direction around its start position.
class Floating : public Component {
 public:
  static void Bind(TypeBuilder<Floating>& b);

  void Awake() override;
  void Update() override;

  float Length = 0.05f;
  float speed = 1.0f;
  Vector3 direction{0.0f, 1.0f, 0.0f};
  float currentAngle = 0.0f;  // radians
  Vector3 startPos;

  static constexpr float kTwoPi = 6.2831855f;
};

}  // namespace ringside
