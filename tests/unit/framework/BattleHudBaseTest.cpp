/*
 * Sends alerts, round wins and pauses to the HUD of a real battle and checks its labels, pictures,
 * pause screen and the music log. SetUp swaps in the HUD template before the battle starts, then
 * keeps pointers to the HUD and the loop. With the loop paused, engine frames still run the
 * labels' timers while the fight adds no alerts of its own. Tests that force a round or pause the
 * game lift that pause first, and one that starts another battle must fetch both pointers again.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside::testing {
namespace {

// A battle on the shipped HUD template, its loop held still so that only the HUD moves.
class BattleHudBaseTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);
    framework->SetPlayer1Name("Kaito");
    framework->SetPlayer2Name("Mara");
    framework->SetStageName("Neon Alley");
    // The framework's own HUD template; the game's HUD has tests of its own.
    framework->screens.battleHudScreen = Prefab{engine->PrefabTemplate("BattleHud"), "BattleHud"};
    framework->StartBattle(0);
    engine->RunFrames(1);
    hud = framework->GetBattleHud();
    ASSERT_NE(hud, nullptr);
    fight = framework->GetFightLoop();
    ASSERT_NE(fight, nullptr);
    fight->SetPaused(true);
  }

  const Fighter& P(int player) const { return fight->fighter(player); }
  std::string Label(const AlertRecord& alert) const { return alert.text->text; }
  // Returns the number of the frame that emptied the label, counting from 1, or -1 if none did.
  // The limit of 4,200 frames lies above the longest stay expected here, 3,600.
  int StepsUntilEmpty(const AlertRecord& alert) {
    for (int steps = 1; steps <= 60 * 70; ++steps) {
      engine->RunFrames(1);
      if (Label(alert).empty()) return steps;
    }
    return -1;
  }
  bool HasLog(const std::string& text) const {
    for (const LogEntry& e : engine->log().EntriesFrom(0))
      if (e.text == text) return true;
    return false;
  }

  BattleHudBase* hud = nullptr;
  FightLoop* fight = nullptr;
};

// At 60 frames a second the stays are two seconds, one for "Fight!" and sixty for "Perfect!". The
// main alert shows three different times, so the message decides and not the label. Each case
// waits until its label is empty, so nothing is left over for the next.
TEST_F(BattleHudBaseTest, AlertLabelsAndHowLongTheyStay) {
  struct Case {
    int player;  // 0: main alert
    std::string message;
    int steps;
  };
  const Case cases[] = {{1, "First Hit!", 120},
                        {2, "2 hits combo!", 120},
                        {0, "Round 3", 120},
                        {0, "Fight!", 60},
                        {0, "Perfect!", 3600}};
  for (const Case& c : cases) {
    const Fighter* who = c.player == 0 ? nullptr : &P(c.player);
    const AlertRecord& alert = c.player == 1   ? hud->player1Alert
                               : c.player == 2 ? hud->player2Alert
                                               : hud->mainAlert;
    hud->OnNewAlert(c.message, who);
    EXPECT_EQ(Label(alert), c.message);
    EXPECT_EQ(StepsUntilEmpty(alert), c.steps) << c.message;
  }
}

TEST_F(BattleHudBaseTest, PlayerLabelsMoveFromTheirInitialTowardsTheirFinalPosition) {
  auto* rect = hud->player1Alert.text->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Moves the label away first, so that the jump to its initial position can be seen.
  rect->anchoredPosition = {0, 0};
  hud->OnNewAlert("First Hit!", &P(1));
  EXPECT_EQ(rect->anchoredPosition, hud->player1Alert.initialPosition);
  engine->RunFrames(1);  // speed 15 at 60 steps per second: a quarter of the way
  // 15 / 60 = 0.25 of the 80 units between 120 and 200, so y is 140 after one frame.
  EXPECT_NEAR(rect->anchoredPosition.y, 120 + (200 - 120) * 0.25f, 1e-3);
  engine->RunFrames(100);
  EXPECT_NEAR(rect->anchoredPosition.y, 200, 1e-2);
  EXPECT_NEAR(rect->anchoredPosition.x, -400, 1e-3);
}

// With equal names only the player number can choose the label; a HUD that compared names could
// light up the wrong side.
TEST_F(BattleHudBaseTest, AMirrorMatchStillTellsThePlayersApart) {
  framework->EndGame();
  framework->SetPlayer2Name("Kaito");
  framework->StartBattle(0);
  engine->RunFrames(1);
  // The fixture's pointers still belong to the battle that EndGame closed, so both are fetched
  // again before use.
  hud = framework->GetBattleHud();
  fight = framework->GetFightLoop();
  ASSERT_EQ(fight->name(1), fight->name(2));
  fight->SetPaused(true);
  hud->OnNewAlert("First Hit!", &P(2));
  EXPECT_EQ(Label(hud->player2Alert), "First Hit!");
  EXPECT_EQ(Label(hud->player1Alert), "");
}

// The round comes from OnRoundBegin, not from the loop, and the combo is 0 because no hit has
// landed. Without a fighter %character% stays as written while %round% is still filled in.
TEST_F(BattleHudBaseTest, ProcessedMessagesFillThePlaceholders) {
  hud->OnRoundBegin(2);
  hud->OnNewAlert("%character%: %combo% in round %round%", &P(1));
  EXPECT_EQ(Label(hud->player1Alert), "Kaito: 0 in round 2");
  hud->OnNewAlert("%character% in round %round%", nullptr);
  EXPECT_EQ(Label(hud->mainAlert), "%character% in round 2");
}

TEST_F(BattleHudBaseTest, WonRoundIndicatorsAndAMissingPicture) {
  fight->SetPaused(false);
  // The second argument decides whether the win counts as perfect: false leaves "Round 1"
  // standing, true brings "Perfect!" below.
  ASSERT_TRUE(fight->ForceRoundWin(1, false));
  EXPECT_EQ(hud->wonRoundsPlayer1[0]->picture, "round_won");
  EXPECT_EQ(hud->wonRoundsPlayer2[0]->picture, "");
  EXPECT_EQ(Label(hud->mainAlert), "Round 1") << "no perfect below full life";
  // Without a picture the HUD logs a message and carries on, so the alert for the round still
  // appears.
  hud->wonRoundPicture.clear();
  ASSERT_TRUE(fight->ForceRoundWin(2, true));
  EXPECT_TRUE(HasLog("The won round picture is not set"));
  EXPECT_EQ(Label(hud->mainAlert), "Perfect!");
}

TEST_F(BattleHudBaseTest, PauseShowsThePauseScreenCopyAndResumeRemovesIt) {
  fight->SetPaused(false);
  framework->PauseGame(true);
  ASSERT_NE(hud->pauseScreen(), nullptr);
  EXPECT_EQ(hud->pauseScreen()->gameObject().parent(), framework->canvas.Get());
  EXPECT_TRUE(fight->IsPaused());
  EXPECT_EQ(framework->GetCurrentScreen(), hud) << "the HUD stays current";
  // Counted while paused, so the check below sees that resuming adds exactly one entry.
  const std::size_t played = engine->audio().Entries().size();
  framework->PauseGame(false);
  EXPECT_EQ(hud->pauseScreen(), nullptr);
  EXPECT_FALSE(fight->IsPaused());
  ASSERT_EQ(engine->audio().Entries().size(), played + 1);
  EXPECT_EQ(engine->audio().Entries().back().clip, "music_neon") << "the stage music again";
}

TEST_F(BattleHudBaseTest, LeavingWhilePausedRemovesThePauseCopyWithoutMusic) {
  fight->SetPaused(false);
  framework->PauseGame(true);
  // A Ref turns false once its object is destroyed, so it can still be asked after the screens are
  // gone; the plain hud pointer cannot.
  Ref<FrameworkScreen> pause(hud->pauseScreen());
  Ref<BattleHudBase> shown(hud);
  const std::size_t played = engine->audio().Entries().size();
  framework->StartMainMenuScreen(0);
  engine->RunFrames(1);
  EXPECT_FALSE(pause);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(framework->IsPaused());
  EXPECT_FALSE(framework->IsBattleRunning());
  // An unchanged count shows that leaving does not go through the resume path, which would start
  // the stage music again.
  EXPECT_EQ(engine->audio().Entries().size(), played);
}

}  // namespace
}  // namespace ringside::testing
