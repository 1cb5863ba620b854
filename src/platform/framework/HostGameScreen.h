#pragma once

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The host-game screen of network play: shown, it hosts a game on the port setting; its
// connection-status text says that it waits and the address to give the other player, or
// why it cannot host. When a player joins, both go on to the fighter selection.
class HostGameScreen : public FrameworkScreen {
 public:
  Ref<Text> connectionStatus;

  static void Bind(TypeBuilder<HostGameScreen>& b);
  void OnShow() override;
  // Keyboard and pad: the Back button; cancel goes back.
  void DoFixedUpdate() override;
  // Back to the network-game screen (which stops hosting).
  virtual void GoToNetworkGameScreen();
};

}  // namespace ringside
