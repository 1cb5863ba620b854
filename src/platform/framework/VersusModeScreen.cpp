/*
 * Turns the versus menu's choices into framework calls, one per pairing of human and computer
 * players, with the main menu as the way back. The choices come in through the bound operations,
 * while cancel is polled at the fixed step; both ways back end in GoToMainMenuScreen.
 */
#include "platform/framework/VersusModeScreen.h"

#include "platform/framework/FightFramework.h"
#include "platform/framework/InputSource.h"

namespace ringside {

void VersusModeScreen::Bind(TypeBuilder<VersusModeScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("SelectPlayerVersusPlayer", &VersusModeScreen::SelectPlayerVersusPlayer);
  b.Operation("SelectPlayerVersusCpu", &VersusModeScreen::SelectPlayerVersusCpu);
  b.Operation("SelectCpuVersusCpu", &VersusModeScreen::SelectCpuVersusCpu);
  b.Operation("GoToMainMenuScreen", &VersusModeScreen::GoToMainMenuScreen);
}

void VersusModeScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  // Without a local input source cancel is not polled, but the bound operations still work.
  if (InputSource* input = LocalInput(); input && input->CancelPressed()) GoToMainMenuScreen();
}

void VersusModeScreen::SelectPlayerVersusPlayer() {
  if (FightFramework* fw = framework()) fw->StartPlayerVersusPlayer();
}

void VersusModeScreen::SelectPlayerVersusCpu() {
  if (FightFramework* fw = framework()) fw->StartPlayerVersusCpu();
}

void VersusModeScreen::SelectCpuVersusCpu() {
  if (FightFramework* fw = framework()) fw->StartCpuVersusCpu();
}

void VersusModeScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(VersusModeScreen)

}  // namespace ringside
