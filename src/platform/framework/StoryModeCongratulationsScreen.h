#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The end of a won story run.
class StoryModeCongratulationsScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<StoryModeCongratulationsScreen>& b);
  // The main menu with the default fade.
  virtual void GoToNextScreen();
};

}  // namespace ringside
