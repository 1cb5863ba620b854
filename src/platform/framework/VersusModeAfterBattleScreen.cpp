/*
 * Shows the result of a finished battle and offers the ways on from it. Network() splits the
 * behavior: OnShow uses it to pick the visible controls, DoFixedUpdate to keep the waiting text
 * current, and RepeatBattle to choose between requesting a rematch and loading the battle
 * directly. The actions start their screens through the framework and do nothing when there is
 * none.
 */
#include "platform/framework/VersusModeAfterBattleScreen.h"

#include "platform/engine/widgets/Text.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

void VersusModeAfterBattleScreen::Bind(TypeBuilder<VersusModeAfterBattleScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("winnerText", &VersusModeAfterBattleScreen::winnerText)
      .Field("localOnly", &VersusModeAfterBattleScreen::localOnly)
      .Field("networkOnly", &VersusModeAfterBattleScreen::networkOnly)
      .Field("status", &VersusModeAfterBattleScreen::status);
  b.Operation("RepeatBattle", &VersusModeAfterBattleScreen::RepeatBattle);
  b.Operation("GoToCharacterSelectionScreen",
              &VersusModeAfterBattleScreen::GoToCharacterSelectionScreen);
  b.Operation("GoToStageSelectionScreen", &VersusModeAfterBattleScreen::GoToStageSelectionScreen);
  b.Operation("GoToMainMenuScreen", &VersusModeAfterBattleScreen::GoToMainMenuScreen);
  b.Operation("GoToNetworkGameScreen", &VersusModeAfterBattleScreen::GoToNetworkGameScreen);
}

// A missing framework counts as a local game.
bool VersusModeAfterBattleScreen::Network() const {
  const FightFramework* fw = framework();
  return fw && fw->GetCurrentGameMode() == GameMode::NetworkGame;
}

void VersusModeAfterBattleScreen::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  FightFramework* fw = framework();
  if (!status || !fw || !Network()) return;
  // Rewritten on every fixed update of a network game, so text set here from elsewhere does not
  // last. It follows the request's state, which means RepeatBattle need not touch the label.
  status->SetText(fw->GetNetPlay().RematchRequested() ? "Waiting for the other player..." : "");
}

void VersusModeAfterBattleScreen::OnShow() {
  FrameworkScreen::OnShow();
  const bool network = Network();
  for (const Ref<GameObject>& object : localOnly)
    if (object) object->SetActive(!network);
  // Runs after the local list, so an object in both lists ends up visible only in a network game.
  for (const Ref<GameObject>& object : networkOnly)
    if (object) object->SetActive(network);
  // DoFixedUpdate leaves the label alone in a local game, so the template's text has to be cleared
  // here.
  if (status) status->SetText("");
  const FightFramework* fw = framework();
  Text* label = winnerText.Get();
  if (!fw || !label) return;
  const FighterRecord* record = fw->GetPlayerCharacter(fw->GetLastBattleWinner());
  if (!record) return;  // no battle ended yet: the label keeps the template's text
  label->SetText(FightLoop::FillPlaceholders(fw->battle.victoryText, 0, 0, &record->name));
}

void VersusModeAfterBattleScreen::RepeatBattle() {
  FightFramework* fw = framework();
  if (!fw) return;
  // A network rematch is only requested here and no screen is opened. A local repeat goes straight
  // to loading, with the fighters and stage left as they are.
  if (Network())
    fw->GetNetPlay().RequestRematch();
  else
    fw->StartLoadingBattleScreen();
}

void VersusModeAfterBattleScreen::GoToCharacterSelectionScreen() {
  // The operation is bound by name and can be called even when its button is hidden, so the mode
  // is checked here as well.
  if (Network()) return;
  if (FightFramework* fw = framework()) fw->StartCharacterSelectionScreen();
}

void VersusModeAfterBattleScreen::GoToStageSelectionScreen() {
  if (Network()) return;
  if (FightFramework* fw = framework()) fw->StartStageSelectionScreen();
}

void VersusModeAfterBattleScreen::GoToMainMenuScreen() {
  if (FightFramework* fw = framework()) fw->StartMainMenuScreen();
}

void VersusModeAfterBattleScreen::GoToNetworkGameScreen() {
  if (FightFramework* fw = framework()) fw->StartNetworkGameScreen();
}

RINGSIDE_REGISTER_COMPONENT(VersusModeAfterBattleScreen)

}  // namespace ringside
