#pragma once

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The host-game screen of network play; its connection-status text is set with the scene.
class HostGameScreen : public FrameworkScreen {
 public:
  Ref<Text> connectionStatus;

  static void Bind(TypeBuilder<HostGameScreen>& b);
  // Back to the network-game screen.
  virtual void GoToNetworkGameScreen();
};

}  // namespace ringside
