#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The end of a lost story run. A game version schedules GoToNextScreen itself.
class StoryModeGameOverScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<StoryModeGameOverScreen>& b);
  // The story run's next step: the main menu with the default fade.
  virtual void GoToNextScreen();
};

}  // namespace ringside
