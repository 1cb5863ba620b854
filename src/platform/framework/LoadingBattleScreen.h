#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// Shown between the last menu and the battle. The framework's version starts the battle
// after `autoStartDelay` seconds of synchronized time when that is above 0; a game version
// leaves it at 0 and schedules StartBattle itself.
class LoadingBattleScreen : public FrameworkScreen {
 public:
  float autoStartDelay = 0;

  static void Bind(TypeBuilder<LoadingBattleScreen>& b);
  void OnShow() override;
  // Asks the framework to start the battle with fade time 0.
  virtual void StartBattle();
};

}  // namespace ringside
