/*
 * Opens the main menu on a timer, a confirm press or a bound operation, whichever comes first.
 * They all meet in GoToMainMenuScreen, where `closing` lets one request through.
 */
#include "platform/framework/IntroScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void IntroScreen::Bind(TypeBuilder<IntroScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("autoAdvanceDelay", &IntroScreen::autoAdvanceDelay);
  b.Operation("GoToMainMenuScreen", &IntroScreen::GoToMainMenuScreen);
}

void IntroScreen::OnShow() {
  FrameworkScreen::OnShow();
  // A confirm press does not cancel this timer; if it still fires on this copy, `closing` turns it
  // away.
  if (autoAdvanceDelay > 0) DelayLocalAction([this] { GoToMainMenuScreen(); }, autoAdvanceDelay);
}

void IntroScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  if (InputSource* input = LocalInput(); input && input->ConfirmPressed()) GoToMainMenuScreen();
}

void IntroScreen::GoToMainMenuScreen() {
  // One request: a press during the switch must not open the menu twice.
  if (closing) return;
  closing = true;
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen(0);
}

RINGSIDE_REGISTER_COMPONENT(IntroScreen)

}  // namespace ringside
