#pragma once

#include <string>

#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The join-game screen of network play: the player types the host's address ("IP" or
// "IP:port") into the address field and joins; the connection-status text says that it
// connects, and why it failed (no answer, the host is full, another version). A game
// started to join an address joins it as soon as the screen shows.
class JoinGameScreen : public FrameworkScreen {
 public:
  Ref<Text> connectionStatus;
  Ref<InputField> addressField;

  static void Bind(TypeBuilder<JoinGameScreen>& b);
  void OnShow() override;
  // Keyboard and pad over the field and the buttons; cancel goes back.
  void DoFixedUpdate() override;
  // Joins the address in the field.
  virtual void Connect();
  virtual void ConnectTo(std::string address);
  // Back to the network-game screen (which stops joining).
  virtual void GoToNetworkGameScreen();
};

}  // namespace ringside
