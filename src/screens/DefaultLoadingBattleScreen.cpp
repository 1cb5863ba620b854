/*
 * Fills the battle loading screen from the fighters and stage the framework already holds, then
 * starts the battle after a wait. All the work is one pass through OnShow: the sounds are
 * scheduled, the widgets are filled, and the start is queued as a delayed action. That action is
 * queued whether or not a fighter or stage was found.
 */
#include "screens/DefaultLoadingBattleScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Animator.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

void DefaultLoadingBattleScreen::Bind(TypeBuilder<DefaultLoadingBattleScreen>& b) {
  // Each string is the name its field is registered under, separate from the C++ member, so
  // renaming one does not rename the other.
  b.Base<LoadingBattleScreen>();
  b.Field("onLoadSound", &DefaultLoadingBattleScreen::onLoadSound)
      .Field("music", &DefaultLoadingBattleScreen::music)
      .Field("namePlayer1", &DefaultLoadingBattleScreen::namePlayer1)
      .Field("namePlayer2", &DefaultLoadingBattleScreen::namePlayer2)
      .Field("nameStage", &DefaultLoadingBattleScreen::nameStage)
      .Field("portraitPlayer1", &DefaultLoadingBattleScreen::portraitPlayer1)
      .Field("portraitPlayer2", &DefaultLoadingBattleScreen::portraitPlayer2)
      .Field("screenshotStage", &DefaultLoadingBattleScreen::screenshotStage)
      .Field("stopPreviousSoundEffectsOnLoad",
             &DefaultLoadingBattleScreen::stopPreviousSoundEffectsOnLoad)
      .Field("delayBeforePlayingMusic", &DefaultLoadingBattleScreen::delayBeforePlayingMusic)
      .Field("delayBeforeLoadingNextScreen",
             &DefaultLoadingBattleScreen::delayBeforeLoadingNextScreen);
}

void DefaultLoadingBattleScreen::OnShow() {
  LoadingBattleScreen::OnShow();
  FightFramework* fw = framework();
  // Without a framework neither the sounds nor the start of the battle is scheduled.
  if (!fw) return;

  ScheduleShowSounds(music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);

  // Portrait and name are tested separately, so a scene may have just one of them. With no fighter
  // chosen, both keep what they showed before.
  if (const FighterRecord* p1 = fw->GetPlayer1Character()) {
    if (portraitPlayer1) {
      portraitPlayer1->picture = p1->bigPortrait;
      portraitPlayer1->caption = p1->name;
    }
    if (namePlayer1) namePlayer1->SetText(p1->name);
  }
  if (const FighterRecord* p2 = fw->GetPlayer2Character()) {
    if (portraitPlayer2) {
      portraitPlayer2->picture = p2->bigPortrait;
      portraitPlayer2->caption = p2->name;
    }
    if (namePlayer2) namePlayer2->SetText(p2->name);
  }
  if (const StageRecord* stage = fw->GetStage(); stage && screenshotStage) {
    screenshotStage->picture = stage->screenshot;
    screenshotStage->caption = stage->name;
    // The switch is set both ways on each show: story mode passes false, any other mode true.
    if (auto* animation = screenshotStage->gameObject().GetComponent<Animator>())
      animation->SetEnabled(fw->GetCurrentGameMode() != GameMode::StoryMode);
  }

  // Through the virtual operation, so a version of this screen may start differently.
  DelaySynchronizedAction([this] { StartBattle(); }, delayBeforeLoadingNextScreen);
}

RINGSIDE_REGISTER_COMPONENT(DefaultLoadingBattleScreen)

}  // namespace ringside
