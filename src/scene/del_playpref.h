#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Placed in scenes; does nothing.
class del_playpref : public Component {
 public:
  static void Bind(TypeBuilder<del_playpref>&) {}
};

}  // namespace ringside
