#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// Shown when the network connection drops.
class ConnectionLostScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<ConnectionLostScreen>& b);
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
