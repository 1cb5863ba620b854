#pragma once

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// Shown when the network connection drops: its reason text (if set) says why ("No answer
// from the other player for 3 s", "out of sync at frame 480"); it leads to the main menu.
class ConnectionLostScreen : public FrameworkScreen {
 public:
  Ref<Text> reason;

  static void Bind(TypeBuilder<ConnectionLostScreen>& b);
  void OnShow() override;
  // Keyboard and pad: the main menu button; cancel goes there too.
  void DoFixedUpdate() override;
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
