#pragma once

#include "platform/engine/Ref.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

class Text;

// After a versus battle: who won, then the same battle again, new choices, or the menu.
class VersusModeAfterBattleScreen : public FrameworkScreen {
 public:
  Ref<Text> winnerText;  // the battle's victory text for the winner; may be empty

  static void Bind(TypeBuilder<VersusModeAfterBattleScreen>& b);
  void OnShow() override;
  // The same fighters on the same stage.
  virtual void RepeatBattle();
  // New fighters.
  virtual void GoToCharacterSelectionScreen();
  // A new stage.
  virtual void GoToStageSelectionScreen();
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
