/*
 * Hands the pause screen's two choices, resuming or leaving for the main menu, to the framework.
 * The screen does not hide itself.
 */
#include "platform/framework/PauseScreen.h"

#include "platform/engine/Engine.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

void PauseScreen::Bind(TypeBuilder<PauseScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("ResumeGame", &PauseScreen::ResumeGame)
      .Operation("GoToMainMenuScreen", &PauseScreen::GoToMainMenuScreen);
}

void PauseScreen::ResumeGame() {
  if (FightFramework* fw = framework()) fw->PauseGame(false);
}

void PauseScreen::GoToMainMenuScreen() {
  // Logged before the framework is looked up, so the line appears even when there is none.
  engine().log().Info("Here going to mian menu screen");
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen(0);
}

RINGSIDE_REGISTER_COMPONENT(PauseScreen)

}  // namespace ringside
