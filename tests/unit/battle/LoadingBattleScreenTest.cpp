/*
 * Shows the loading screen that precedes a battle and checks its contents, the order of its sounds
 * and the moment it hands over to the battle. SetUp empties the battle HUD template, so the
 * handover leaves a log line that BattleStarted can find. Show sets mode, fighters and stage and
 * clears the audio log, so Audio lists what happened from then on. Time is counted in frames, 60
 * fixed steps to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/widgets/Animator.h"
#include "screens/DefaultLoadingBattleScreen.h"

namespace ringside::testing {
namespace {

class LoadingBattleScreenTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);
    // Without a HUD template the battle start shows as its not-found line.
    framework->screens.battleHudScreen = {};
    templ =
        framework->screens.loadingBattleScreen.Root()->GetComponent<DefaultLoadingBattleScreen>();
    ASSERT_NE(templ, nullptr);
  }

  // The stage pointer is set on every call, to null when withStage is false, so no stage from an
  // earlier call remains.
  DefaultLoadingBattleScreen* Show(GameMode mode, bool withStage = true) {
    framework->SetGameMode(mode);
    framework->SetPlayer1(&framework->characters[0]);
    framework->SetPlayer2(&framework->characters[1]);
    framework->SetStage(withStage ? &framework->stages[2] : nullptr);
    // Cleared right before the screen is shown, because the tests compare the complete audio list
    // and earlier entries would break the match.
    engine->audio().Clear();
    return dynamic_cast<DefaultLoadingBattleScreen*>(
        framework->ShowScreen(framework->screens.loadingBattleScreen));
  }

  // Searches the whole log, so it stays true once the handover has been tried. Calling it one
  // frame before and again on the expected frame pins down the moment.
  bool BattleStarted() const {
    for (const LogEntry& entry : engine->log().EntriesFrom(0))
      if (entry.text.rfind("Battle HUD Screen not found!", 0) == 0) return true;
    return false;
  }

  // Turns each audio entry into a short string in logged order, so one comparison checks kind,
  // clip and order together. The two stop kinds give a bare word without a clip.
  std::vector<std::string> Audio() const {
    std::vector<std::string> out;
    for (const AudioLog::Entry& e : engine->audio().Entries()) {
      switch (e.kind) {
        case AudioLog::Kind::Music:
          out.push_back("music " + std::string(e.clip));
          break;
        case AudioLog::Kind::Sound:
          out.push_back("sound " + std::string(e.clip));
          break;
        case AudioLog::Kind::OneShot:
          out.push_back("oneshot " + std::string(e.clip));
          break;
        case AudioLog::Kind::StopAll:
          out.push_back("stopall");
          break;
        case AudioLog::Kind::StopMusic:
          out.push_back("stopmusic");
          break;
      }
    }
    return out;
  }

  // Component on the loading screen's template. Delays are changed here before Show so that the
  // shown screen runs with them. If it is missing, the assertion in SetUp keeps the test body from
  // running.
  DefaultLoadingBattleScreen* templ = nullptr;
};

TEST_F(LoadingBattleScreenTest, ShowsFightersAndStageAndSwitchesTheAnimationByMode) {
  struct Case {
    GameMode mode;
    bool animationRuns;
  };
  // Of these three modes, story mode alone must leave the screenshot's Animator disabled.
  for (Case c : {Case{GameMode::StoryMode, false}, Case{GameMode::VersusMode, true},
                 Case{GameMode::TrainingRoom, true}}) {
    DefaultLoadingBattleScreen* screen = Show(c.mode);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->namePlayer1->text, framework->characters[0].name);
    EXPECT_EQ(screen->namePlayer2->text, framework->characters[1].name);
    EXPECT_EQ(screen->portraitPlayer1->picture, framework->characters[0].bigPortrait);
    EXPECT_EQ(screen->portraitPlayer2->picture, framework->characters[1].bigPortrait);
    EXPECT_EQ(screen->screenshotStage->picture, framework->stages[2].screenshot);
    auto* animation = screen->screenshotStage->gameObject().GetComponent<Animator>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->enabled(), c.animationRuns) << static_cast<int>(c.mode);
    // Hidden before the next pass, so each mode is checked on a newly shown screen.
    framework->HideScreen(screen);
  }
}

TEST_F(LoadingBattleScreenTest, WithoutAStageTheScreenshotKeepsItsScenePictureAndAnimation) {
  // Read before Show, so the comparison has the picture as it was before the screen could touch
  // it.
  const std::string scenePicture = templ->screenshotStage->picture;
  DefaultLoadingBattleScreen* screen = Show(GameMode::StoryMode, false);
  EXPECT_EQ(screen->screenshotStage->picture, scenePicture);
  EXPECT_TRUE(screen->screenshotStage->gameObject().GetComponent<Animator>()->enabled());
}

TEST_F(LoadingBattleScreenTest, StopsSoundsAtOnceThenMusicAndLoadSoundAfterTheirDelay) {
  Show(GameMode::StoryMode);
  EXPECT_EQ(Audio(), std::vector<std::string>{"stopall"});
  // Five steps are about 0.083 s and six are 0.1 s: both sounds must wait for the sixth, the music
  // going first.
  engine->RunFrames(5);
  EXPECT_EQ(Audio(), std::vector<std::string>{"stopall"});
  engine->RunFrames(1);
  const std::vector<std::string> expected = {"stopall", "music " + templ->music,
                                             "sound " + templ->onLoadSound};
  EXPECT_EQ(Audio(), expected);
}

TEST_F(LoadingBattleScreenTest, BattleStartsAfterItsDelayWhateverTheMusicDelay) {
  templ->delayBeforePlayingMusic = 5;  // later than the battle start
  // The frame counts below depend on this value, so a different delay stops the test here and not
  // as a confusing timing failure.
  ASSERT_FLOAT_EQ(templ->delayBeforeLoadingNextScreen, 3.0f);
  Show(GameMode::VersusMode);
  engine->RunFrames(179);  // 3 s is 180 fixed steps
  EXPECT_FALSE(BattleStarted());
  engine->RunFrames(1);
  EXPECT_TRUE(BattleStarted());
  // The music is due at 5 s, or step 300, so at step 180 only the initial stop has been logged.
  EXPECT_EQ(Audio(), std::vector<std::string>{"stopall"});
}

}  // namespace
}  // namespace ringside::testing
