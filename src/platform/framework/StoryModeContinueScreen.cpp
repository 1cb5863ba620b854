/*
 * Offers two bound operations after a lost story battle, each handed on to the framework: fight
 * the battle again or move to the game-over screen. Without a framework neither does anything.
 */
#include "platform/framework/StoryModeContinueScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void StoryModeContinueScreen::Bind(TypeBuilder<StoryModeContinueScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("RepeatBattle", &StoryModeContinueScreen::RepeatBattle);
  b.Operation("GoToGameOverScreen", &StoryModeContinueScreen::GoToGameOverScreen);
}

void StoryModeContinueScreen::RepeatBattle() {
  if (FightFramework* fw = framework()) fw->StartStoryModeBattle();
}

void StoryModeContinueScreen::GoToGameOverScreen() {
  if (FightFramework* fw = framework()) fw->StartStoryModeGameOverScreen();
}

RINGSIDE_REGISTER_COMPONENT(StoryModeContinueScreen)

}  // namespace ringside
