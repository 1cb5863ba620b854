#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Text.h"

namespace ringside {

// The shop's buy button: pays the displayed fighter's price from "MyMoney" and unlocks
// the next fighter the player sees locked in display order. With an `answer` label it
// also says on screen what came of the press.
class Buy_player : public Component {
 public:
  static void Bind(TypeBuilder<Buy_player>& b);

  void OnEnable() override;
  void Update() override;
  void Buy();

  Ref<Text> answer;  // optional (scene)

 private:
  void CopyStoredValues();
  void Answer(const std::string& text);

  int CharactorNo = 0;
  int Item_price = 0;
  int My_Pocket = 0;
};

}  // namespace ringside
