#pragma once

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The network-game screen: host or join a game, or go back. When it first becomes active
// its info text (if set) shows "IP: " + the local address + "\nPort: " + the port.
class NetworkGameScreen : public FrameworkScreen {
 public:
  Ref<Text> networkInfo;

  static void Bind(TypeBuilder<NetworkGameScreen>& b);
  void Start() override;
  virtual void HostGame();
  virtual void JoinGame();
  virtual void GoToMainMenuScreen();
};

}  // namespace ringside
