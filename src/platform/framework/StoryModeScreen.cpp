/*
 * Passes the end of a story screen on to the framework's ContinueStoryMode, which is not told here
 * which screen ended.
 */
#include "platform/framework/StoryModeScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void StoryModeScreen::Bind(TypeBuilder<StoryModeScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("GoToNextScreen", &StoryModeScreen::GoToNextScreen);
}

void StoryModeScreen::GoToNextScreen() {
  if (FightFramework* fw = framework()) fw->ContinueStoryMode();
}

RINGSIDE_REGISTER_COMPONENT(StoryModeScreen)

}  // namespace ringside
