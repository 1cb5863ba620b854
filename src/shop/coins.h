#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Text.h"
#include "shop/StoredNumberLabel.h"

namespace ringside {

// Shows the shop wallet ("MyMoney") in the object's own label.
class coins : public Component {
 public:
  static void Bind(TypeBuilder<coins>&) {}

  void Start() override;
  void Update() override;

 private:
  Ref<Text> Coin;
  StoredNumberLabel shown_;
};

}  // namespace ringside
