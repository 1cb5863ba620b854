#pragma once

#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// A story-mode opening or conversation screen (outside the registry).
class StoryModeScreen : public FrameworkScreen {
 public:
  static void Bind(TypeBuilder<StoryModeScreen>& b);
  // On to the story run's next step.
  virtual void GoToNextScreen();
};

}  // namespace ringside
