/*
 * Polls the local input on each fixed update and leaves for the main menu on confirm or cancel;
 * without an input source, the operation bound by name still leads out.
 */
#include "platform/framework/CreditsScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void CreditsScreen::Bind(TypeBuilder<CreditsScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("GoToMainMenuScreen", &CreditsScreen::GoToMainMenuScreen);
}

void CreditsScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  InputSource* input = LocalInput();
  if (input && (input->ConfirmPressed() || input->CancelPressed())) GoToMainMenuScreen();
}

void CreditsScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(CreditsScreen)

}  // namespace ringside
