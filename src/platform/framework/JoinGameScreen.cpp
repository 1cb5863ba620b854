/*
 * Exposes the join-game screen's status text and its way back to the scene bindings. The way back
 * is a request to the framework, and does nothing without one.
 */
#include "platform/framework/JoinGameScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void JoinGameScreen::Bind(TypeBuilder<JoinGameScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("connectionStatus", &JoinGameScreen::connectionStatus);
  b.Operation("GoToNetworkGameScreen", &JoinGameScreen::GoToNetworkGameScreen);
}

void JoinGameScreen::GoToNetworkGameScreen() {
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

RINGSIDE_REGISTER_COMPONENT(JoinGameScreen)

}  // namespace ringside
