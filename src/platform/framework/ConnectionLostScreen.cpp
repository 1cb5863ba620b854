/*
 * Registers a screen whose one operation, bound by name, hands over to the framework's main menu
 * and does nothing without a framework.
 */
#include "platform/framework/ConnectionLostScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void ConnectionLostScreen::Bind(TypeBuilder<ConnectionLostScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("GoToMainMenuScreen", &ConnectionLostScreen::GoToMainMenuScreen);
}

void ConnectionLostScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(ConnectionLostScreen)

}  // namespace ringside
