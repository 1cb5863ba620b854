#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The first screen at application start. The local player's confirm press, a bound
// button or the optional timer goes to the main menu.
class IntroScreen : public FrameworkScreen {
 public:
  float autoAdvanceDelay = 0;  // seconds of local time; 0 waits for the player

  static void Bind(TypeBuilder<IntroScreen>& b);
  void DoFixedUpdate() override;
  void OnShow() override;
  // Opens the main menu with fade time 0.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
