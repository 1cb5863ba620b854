#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Text.h"
#include "shop/StoredNumberLabel.h"

namespace ringside {

// Shows the displayed fighter's price ("Price") in the object's own label.
class Price_Player : public Component {
 public:
  static void Bind(TypeBuilder<Price_Player>&) {}

  void Start() override;
  void Update() override;

 private:
  Ref<Text> price;
  StoredNumberLabel shown_;
};

}  // namespace ringside
