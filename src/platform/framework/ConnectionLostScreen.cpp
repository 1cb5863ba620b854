/*
 * Shows why the network game broke off and leads back to the main menu.
 */
#include "platform/framework/ConnectionLostScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void ConnectionLostScreen::Bind(TypeBuilder<ConnectionLostScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("reason", &ConnectionLostScreen::reason);
  b.Operation("GoToMainMenuScreen", &ConnectionLostScreen::GoToMainMenuScreen);
}

void ConnectionLostScreen::OnShow() {
  FrameworkScreen::OnShow();
  HighlightFirstOption();
  FightFramework* fw = framework();
  if (reason && fw) reason->SetText(fw->GetConnectionLostReason());
}

void ConnectionLostScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  // The one action given here takes the player to the main menu on cancel.
  DefaultNavigationSystem({}, {}, [this] { GoToMainMenuScreen(); }, {});
}

void ConnectionLostScreen::GoToMainMenuScreen() {
  // Button and cancel both end up here, and a second press must not open the menu again.
  if (closing) return;
  closing = true;
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(ConnectionLostScreen)

}  // namespace ringside
