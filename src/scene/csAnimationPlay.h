#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Placed in scenes; does nothing.
class csAnimationPlay : public Component {
 public:
  static void Bind(TypeBuilder<csAnimationPlay>&) {}
};

}  // namespace ringside
