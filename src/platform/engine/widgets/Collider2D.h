#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A 2D collider; taps reach the object only while it is enabled.
class Collider2D : public Component {
 public:
  static void Bind(TypeBuilder<Collider2D>&) {}
};

}  // namespace ringside
