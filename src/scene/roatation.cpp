#include "scene/roatation.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace ringside {

void roatation::Update() {
  float& angle = gameObject().rotationZ;
  angle += static_cast<float>(engine().deltaTime()) * static_cast<float>(Speed * 10);
  // Kept within one turn, as an orientation is, so precision does not drift.
  angle = std::fmod(angle, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
}

RINGSIDE_REGISTER_COMPONENT(roatation)

}  // namespace ringside
