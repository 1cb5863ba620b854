#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Sets the computer opponent to its hardest level when its object first becomes active.
class easy : public Component {
 public:
  static void Bind(TypeBuilder<easy>&) {}
  void Start() override;
};

}  // namespace ringside
