#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// Shown by the battle HUD over the battle while the game is paused (not a current
// screen of its own: the HUD stays current).
class PauseScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<PauseScreen>& b);
  // Resumes the game (the HUD removes this copy).
  virtual void ResumeGame();
  // Logs "Here going to mian menu screen", then opens the main menu with fade time 0,
  // which ends the battle.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
