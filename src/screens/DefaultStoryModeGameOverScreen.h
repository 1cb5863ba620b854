#pragma once

#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/framework/StoryModeGameOverScreen.h"

namespace ringside {

// The game's end of a lost story run: music and the on-load sound, then, after
// `delayBeforeLoadingNextScreen` counted in fight steps, the story run's next step.
class DefaultStoryModeGameOverScreen : public StoryModeGameOverScreen {
 public:
  std::string onLoadSound;
  std::string music;
  bool stopPreviousSoundEffectsOnLoad = false;
  float delayBeforePlayingMusic = 0.1f;
  float delayBeforeLoadingNextScreen = 4.0f;

  static void Bind(TypeBuilder<DefaultStoryModeGameOverScreen>& b);

  void OnShow() override;
};

}  // namespace ringside
