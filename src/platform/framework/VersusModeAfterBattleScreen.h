#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// After a versus battle: the same battle again, new choices, or the menu.
class VersusModeAfterBattleScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<VersusModeAfterBattleScreen>& b);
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
