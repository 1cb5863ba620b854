/*
 * Exposes one bound operation that leaves the congratulations screen for the main menu through the
 * framework; without a framework the call does nothing.
 */
#include "platform/framework/StoryModeCongratulationsScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void StoryModeCongratulationsScreen::Bind(TypeBuilder<StoryModeCongratulationsScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("GoToNextScreen", &StoryModeCongratulationsScreen::GoToNextScreen);
}

void StoryModeCongratulationsScreen::GoToNextScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(StoryModeCongratulationsScreen)

}  // namespace ringside
