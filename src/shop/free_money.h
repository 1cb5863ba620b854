#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Fills the coin balance when its object first becomes active (a test aid in scenes).
class free_money : public Component {
 public:
  static void Bind(TypeBuilder<free_money>&) {}
  void Start() override;
};

}  // namespace ringside
