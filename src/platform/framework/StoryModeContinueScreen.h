#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// After a lost story battle: fight it again or give up.
class StoryModeContinueScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<StoryModeContinueScreen>& b);
  // The same story battle again.
  virtual void RepeatBattle();
  // The run ends on the game-over screen.
  virtual void GoToGameOverScreen();
};

}  // namespace ringside
