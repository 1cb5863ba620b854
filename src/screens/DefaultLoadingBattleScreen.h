#pragma once

#include <string>

#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/LoadingBattleScreen.h"

namespace ringside {

// The game's battle loading screen: the two fighters' names and big portraits and the
// stage's screenshot, its music and load sound, then the battle after a fixed wait.
class DefaultLoadingBattleScreen : public LoadingBattleScreen {
 public:
  // ---- scene fields (every widget may be empty) ----
  std::string onLoadSound;
  std::string music;
  Ref<Text> namePlayer1;
  Ref<Text> namePlayer2;
  Ref<Text> nameStage;  // left as the scene sets it
  Ref<Image> portraitPlayer1;
  Ref<Image> portraitPlayer2;
  Ref<Image> screenshotStage;  // an Animator on it runs in every mode but story mode
  bool stopPreviousSoundEffectsOnLoad = false;
  float delayBeforePlayingMusic = 0.1f;       // seconds, local time
  float delayBeforeLoadingNextScreen = 3.0f;  // seconds, synchronized time

  static void Bind(TypeBuilder<DefaultLoadingBattleScreen>& b);

  void OnShow() override;
};

}  // namespace ringside
