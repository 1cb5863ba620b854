/*
 * Shows the local address and port, and passes the choice to host, join or go back to the
 * framework.
 */
#include "platform/framework/NetworkGameScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void NetworkGameScreen::Bind(TypeBuilder<NetworkGameScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("networkInfo", &NetworkGameScreen::networkInfo);
  b.Operation("HostGame", &NetworkGameScreen::HostGame)
      .Operation("JoinGame", &NetworkGameScreen::JoinGame)
      .Operation("GoToMainMenuScreen", &NetworkGameScreen::GoToMainMenuScreen);
}

// Runs after OnShow, so this text replaces anything a derived screen's OnShow wrote there. Without
// the text or the framework it is skipped.
void NetworkGameScreen::Start() {
  FightFramework* fw = framework();
  if (networkInfo && fw)
    networkInfo->SetText("IP: " + fw->GetLocalIP() +
                         "\nPort: " + std::to_string(fw->GetNetworkPort()));
}

void NetworkGameScreen::HostGame() {
  if (FightFramework* fw = framework()) fw->StartHostGameScreen();
}

void NetworkGameScreen::JoinGame() {
  if (FightFramework* fw = framework()) fw->StartJoinGameScreen();
}

// Gives no fade time, so the framework's default applies, unlike the intro and pause screens,
// which pass 0.
void NetworkGameScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(NetworkGameScreen)

}  // namespace ringside
