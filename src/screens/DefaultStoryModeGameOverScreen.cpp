/*
 * Plays the game-over screen's sound effects and music and then moves on by itself, all of it
 * arranged in OnShow. The base class is shown first; after that the music and the on-load sound
 * wait on local delays, while the step to the next screen waits on a synchronized one.
 */
#include "screens/DefaultStoryModeGameOverScreen.h"

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

void DefaultStoryModeGameOverScreen::Bind(TypeBuilder<DefaultStoryModeGameOverScreen>& b) {
  using Self = DefaultStoryModeGameOverScreen;
  b.Base<StoryModeGameOverScreen>();
  b.Field("onLoadSound", &Self::onLoadSound)
      .Field("music", &Self::music)
      .Field("stopPreviousSoundEffectsOnLoad", &Self::stopPreviousSoundEffectsOnLoad)
      .Field("delayBeforePlayingMusic", &Self::delayBeforePlayingMusic)
      .Field("delayBeforeLoadingNextScreen", &Self::delayBeforeLoadingNextScreen);
}

void DefaultStoryModeGameOverScreen::OnShow() {
  StoryModeGameOverScreen::OnShow();
  Log& log = engine().log();
  log.Info("000000000");

  FightFramework* fw = framework();
  if (!music.empty()) {
    log.Info("1111111111111111111");
    DelayLocalAction(
        [this] {
          // The framework is looked up again when the delay ends, so nothing here relies on the
          // pointer fetched in OnShow.
          if (FightFramework* live = framework()) live->PlayMusic(music);
        },
        delayBeforePlayingMusic);
  }
  // The stop happens at once, while the new music and sound are still waiting, so with a positive
  // delay it silences only what was playing before.
  if (stopPreviousSoundEffectsOnLoad) {
    log.Info("222222222");
    if (fw) fw->StopSounds();
  }
  if (!onLoadSound.empty()) {
    log.Info("3333333333333");
    DelayLocalAction(
        [this] {
          if (FightFramework* live = framework()) live->PlaySound(onLoadSound);
        },
        delayBeforePlayingMusic);
  }

  // Counted in the framework's fixed steps, so every player moves on at the same step.
  DelaySynchronizedAction([this] { GoToNextScreen(); }, delayBeforeLoadingNextScreen);
}

RINGSIDE_REGISTER_COMPONENT(DefaultStoryModeGameOverScreen)

}  // namespace ringside
