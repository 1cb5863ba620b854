/*
 * Exposes GoToNextScreen as a bound operation, which asks the framework for the main menu and does
 * nothing when there is no framework.
 */
#include "platform/framework/StoryModeGameOverScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void StoryModeGameOverScreen::Bind(TypeBuilder<StoryModeGameOverScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("GoToNextScreen", &StoryModeGameOverScreen::GoToNextScreen);
}

void StoryModeGameOverScreen::GoToNextScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(StoryModeGameOverScreen)

}  // namespace ringside
