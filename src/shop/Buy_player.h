#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// The shop's buy button: pays the displayed fighter's price from "MyMoney" and unlocks
// the next fighter in display order.
class Buy_player : public Component {
 public:
  static void Bind(TypeBuilder<Buy_player>& b);

  void Update() override;
  void Buy();

 private:
  void CopyStoredValues();

  int CharactorNo = 0;
  int Item_price = 0;
  int My_Pocket = 0;
};

}  // namespace ringside
