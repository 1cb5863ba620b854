/*
 * Bobs its object on a sine wave: Awake fixes the centre and the unit direction that Update then
 * reads each frame.
 */
#include "scene/Floating.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace ringside {

void Floating::Bind(TypeBuilder<Floating>& b) {
  b.Field("Length", &Floating::Length);
  b.Field("speed", &Floating::speed);
  b.Field("direction", &Floating::direction);
  b.Field("currentAngle", &Floating::currentAngle);
  b.Field("startPos", &Floating::startPos);
}

void Floating::Awake() {
  startPos = gameObject().position;
  direction = direction.Normalized();
}

// 32-bit arithmetic in this order, so the motion matches frame for frame.
void Floating::Update() {
  float a = currentAngle + static_cast<float>(engine().deltaTime()) * speed;
  // One subtraction is enough while a frame's step stays below a full turn: 6.30 becomes about
  // 0.017.
  if (a >= kTwoPi) a = a - kTwoPi;
  currentAngle = a;
  gameObject().position = startPos + direction * (std::sin(a) * Length);
}

RINGSIDE_REGISTER_COMPONENT(Floating)

}  // namespace ringside
