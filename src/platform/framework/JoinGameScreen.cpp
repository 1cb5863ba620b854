/*
 * Joins a host by address, taken from the text field or from the start address held by the network
 * play object. Submitting the field, the Connect operation and a start address all end in
 * ConnectTo, and the status text is refreshed from the framework at each fixed step.
 */
#include "platform/framework/JoinGameScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void JoinGameScreen::Bind(TypeBuilder<JoinGameScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("connectionStatus", &JoinGameScreen::connectionStatus)
      .Field("addressField", &JoinGameScreen::addressField);
  b.Operation("Connect", &JoinGameScreen::Connect)
      .Operation("ConnectTo", &JoinGameScreen::ConnectTo)
      .Operation("GoToNetworkGameScreen", &JoinGameScreen::GoToNetworkGameScreen);
}

void JoinGameScreen::OnShow() {
  FrameworkScreen::OnShow();
  if (addressField) {
    // Confirm on the highlighted field submits it, so typing an address and confirming joins
    // without a button.
    addressField->onSubmit = [this] { Connect(); };
    HighlightOption(&addressField->gameObject());
  } else {
    HighlightFirstOption();
  }
  FightFramework* fw = framework();
  if (!fw) return;
  if (std::string address = fw->GetNetPlay().TakeStartAddress(); !address.empty()) {
    // Shown in the field too, so that the player can correct it and connect again.
    if (addressField) addressField->text = address;
    ConnectTo(address);
  }
}

void JoinGameScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  FightFramework* fw = framework();
  if (!fw) return;
  if (connectionStatus) connectionStatus->SetText(fw->GetNetworkStatus());
  DefaultNavigationSystem({}, {}, [this] { GoToNetworkGameScreen(); }, {});
}

void JoinGameScreen::Connect() { ConnectTo(addressField ? addressField->text : std::string()); }

void JoinGameScreen::ConnectTo(std::string address) {
  FightFramework* fw = framework();
  // Once the screen is leaving, a late submit must not begin a new connection.
  if (closing || !fw) return;
  fw->JoinNetworkGame(address);
  if (connectionStatus) connectionStatus->SetText(fw->GetNetworkStatus());
}

void JoinGameScreen::GoToNetworkGameScreen() {
  if (closing) return;
  closing = true;
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

RINGSIDE_REGISTER_COMPONENT(JoinGameScreen)

}  // namespace ringside
