/*
 * Starts hosting as soon as the screen shows, then copies the framework's network status into the
 * text at each fixed step while running silent menu navigation. The cancel press and the bound
 * operation leave through the same method.
 */
#include "platform/framework/HostGameScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void HostGameScreen::Bind(TypeBuilder<HostGameScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("connectionStatus", &HostGameScreen::connectionStatus);
  b.Operation("GoToNetworkGameScreen", &HostGameScreen::GoToNetworkGameScreen);
}

void HostGameScreen::OnShow() {
  FrameworkScreen::OnShow();
  HighlightFirstOption();
  if (FightFramework* fw = framework()) {
    fw->HostNetworkGame();
    if (connectionStatus) connectionStatus->SetText(fw->GetNetworkStatus());
  }
}

void HostGameScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  FightFramework* fw = framework();
  if (!fw) return;
  if (connectionStatus) connectionStatus->SetText(fw->GetNetworkStatus());
  DefaultNavigationSystem({}, {}, [this] { GoToNetworkGameScreen(); }, {});
}

void HostGameScreen::GoToNetworkGameScreen() {
  // A second press while the screen is leaving must not start the transition again.
  if (closing) return;
  closing = true;
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

RINGSIDE_REGISTER_COMPONENT(HostGameScreen)

}  // namespace ringside
