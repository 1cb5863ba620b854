/*
 * Gives the choices after a versus battle as bound operations, each a single request to the
 * framework for the matching screen; without a framework they do nothing.
 */
#include "platform/framework/VersusModeAfterBattleScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void VersusModeAfterBattleScreen::Bind(TypeBuilder<VersusModeAfterBattleScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Operation("RepeatBattle", &VersusModeAfterBattleScreen::RepeatBattle);
  b.Operation("GoToCharacterSelectionScreen",
              &VersusModeAfterBattleScreen::GoToCharacterSelectionScreen);
  b.Operation("GoToStageSelectionScreen", &VersusModeAfterBattleScreen::GoToStageSelectionScreen);
  b.Operation("GoToMainMenuScreen", &VersusModeAfterBattleScreen::GoToMainMenuScreen);
}

// Goes straight to the loading screen and changes no selection here, so the fighters and stage
// already chosen stay in place.
void VersusModeAfterBattleScreen::RepeatBattle() {
  if (FightFramework* fw = framework()) fw->StartLoadingBattleScreen();
}

void VersusModeAfterBattleScreen::GoToCharacterSelectionScreen() {
  if (FightFramework* fw = framework()) fw->StartCharacterSelectionScreen();
}

// Skips the fighter selection, so the fighters are not asked for again.
void VersusModeAfterBattleScreen::GoToStageSelectionScreen() {
  if (FightFramework* fw = framework()) fw->StartStageSelectionScreen();
}

void VersusModeAfterBattleScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(VersusModeAfterBattleScreen)

}  // namespace ringside
