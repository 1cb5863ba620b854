#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// Versus mode: who plays whom, then the fighter selection.
class VersusModeScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<VersusModeScreen>& b);
  // Cancel goes back to the main menu, as the Back button does.
  void DoFixedUpdate() override;
  // Both players human.
  virtual void SelectPlayerVersusPlayer();
  // Player 1 human, player 2 computer.
  virtual void SelectPlayerVersusCpu();
  // Both players computer.
  virtual void SelectCpuVersusCpu();
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
