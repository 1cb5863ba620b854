/*
 * Schedules the battle when the screen is shown and passes the start request to the framework.
 */
#include "platform/framework/LoadingBattleScreen.h"

#include "platform/framework/FightFramework.h"

namespace ringside {

void LoadingBattleScreen::Bind(TypeBuilder<LoadingBattleScreen>& b) {
  b.Base<FrameworkScreen>();
  b.Field("autoStartDelay", &LoadingBattleScreen::autoStartDelay);
  b.Operation("StartBattle", &LoadingBattleScreen::StartBattle);
}

void LoadingBattleScreen::OnShow() {
  FrameworkScreen::OnShow();
  // The wait is counted in whole fixed steps: 0.5 seconds at 60 steps a second is 30 steps.
  if (autoStartDelay > 0) DelaySynchronizedAction([this] { StartBattle(); }, autoStartDelay);
}

void LoadingBattleScreen::StartBattle() {
  if (FightFramework* fw = framework()) fw->StartBattle(0);
}

RINGSIDE_REGISTER_COMPONENT(LoadingBattleScreen)

}  // namespace ringside
