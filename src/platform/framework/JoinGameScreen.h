#pragma once

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The join-game screen of network play; its connection-status text is set with the scene.
class JoinGameScreen : public FrameworkScreen {
 public:
  Ref<Text> connectionStatus;

  static void Bind(TypeBuilder<JoinGameScreen>& b);
  // Back to the network-game screen.
  virtual void GoToNetworkGameScreen();
};

}  // namespace ringside
