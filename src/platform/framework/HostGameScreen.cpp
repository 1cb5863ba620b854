/*
 * Exposes the host-game screen's status text and its way back to the scene bindings. The way back
 * is a request to the framework, and does nothing without one.
 */
#include "platform/framework/HostGameScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void HostGameScreen::Bind(TypeBuilder<HostGameScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("connectionStatus", &HostGameScreen::connectionStatus);
  b.Operation("GoToNetworkGameScreen", &HostGameScreen::GoToNetworkGameScreen);
}

void HostGameScreen::GoToNetworkGameScreen() {
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

RINGSIDE_REGISTER_COMPONENT(HostGameScreen)

}  // namespace ringside
