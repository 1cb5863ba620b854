#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The credits. Confirm or cancel (or a bound button) goes back to the main menu.
class CreditsScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<CreditsScreen>& b);
  void DoFixedUpdate() override;
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
