#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Draws the object with a shared material (a name).
class Renderer : public Component {
 public:
  std::string sharedMaterial;
  static void Bind(TypeBuilder<Renderer>& b) {
    b.Field("sharedMaterial", &Renderer::sharedMaterial);
  }
};

}  // namespace ringside
