#include "platform/framework/VersusModeAfterBattleScreen.h"

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

void VersusModeAfterBattleScreen::Bind(TypeBuilder<VersusModeAfterBattleScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("winnerText", &VersusModeAfterBattleScreen::winnerText);
  b.Operation("RepeatBattle", &VersusModeAfterBattleScreen::RepeatBattle);
  b.Operation("GoToCharacterSelectionScreen",
              &VersusModeAfterBattleScreen::GoToCharacterSelectionScreen);
  b.Operation("GoToStageSelectionScreen", &VersusModeAfterBattleScreen::GoToStageSelectionScreen);
  b.Operation("GoToMainMenuScreen", &VersusModeAfterBattleScreen::GoToMainMenuScreen);
}

void VersusModeAfterBattleScreen::OnShow() {
  FrameworkScreen::OnShow();
  const FightFramework* fw = framework();
  Text* label = winnerText.Get();
  if (!fw || !label) return;
  const FighterRecord* record = fw->GetPlayerCharacter(fw->GetLastBattleWinner());
  if (!record) return;  // no battle ended yet: the label keeps the template's text
  label->SetText(FightLoop::FillPlaceholders(fw->battle.victoryText, 0, 0, &record->name));
}

void VersusModeAfterBattleScreen::RepeatBattle() {
  if (FightFramework* fw = framework()) fw->StartLoadingBattleScreen();
}

void VersusModeAfterBattleScreen::GoToCharacterSelectionScreen() {
  if (FightFramework* fw = framework()) fw->StartCharacterSelectionScreen();
}

void VersusModeAfterBattleScreen::GoToStageSelectionScreen() {
  if (FightFramework* fw = framework()) fw->StartStageSelectionScreen();
}

void VersusModeAfterBattleScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

RINGSIDE_REGISTER_COMPONENT(VersusModeAfterBattleScreen)

}  // namespace ringside
