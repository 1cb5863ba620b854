/*
 * Starts a story battle through the framework and checks what the battle HUD shows and what it
 * stores: coins, level lock and selected level. Each test calls StartBattle, forces alerts or
 * round wins on the fight loop, then looks at HUD labels, stored keys or the log. Stored values
 * must be seeded before the step that uses them, and tests that seed none rely on the keys being
 * absent at the start.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/FrameworkFixture.h"
#include "platform/framework/fight/FightLoop.h"
#include "progress/StoredKeys.h"
#include "screens/BattleHud.h"

namespace ringside::testing {
namespace {

// A story battle on the shipped HUD template, without the boot scene: no analytics front.
class BattleHudTest : public FrameworkFixture {
 protected:
  void SetUp() override {
    FrameworkFixture::SetUp();
    engine->RunFrames(2);
  }

  // The round count is set before framework->StartBattle because a battle that has begun does not
  // follow later changes to it. One frame then runs before the current screen is taken as the HUD.
  BattleHud* StartBattle(int rounds = 3) {
    framework->battle.rounds = rounds;
    framework->SetGameMode(GameMode::StoryMode);
    framework->SetCPU(2, false);  // nobody fights unless told to
    framework->SetPlayer1(&framework->characters[0]);
    framework->SetPlayer2(&framework->characters[1]);
    framework->SetStage(&framework->stages[0]);
    framework->StartBattle(0);
    engine->RunFrames(1);
    auto* hud = dynamic_cast<BattleHud*>(framework->GetCurrentScreen());
    // ASSERT_NE works only in functions returning void, so a wrong screen type is recorded as a
    // failure here and the null pointer is still returned.
    EXPECT_NE(hud, nullptr);
    return hud;
  }

  FightLoop& Fight() { return *framework->GetFightLoop(); }
  PrefStore& Prefs() { return PrefStore::Current(); }

  // Counts from the start of the log, so a warning that repeats is told apart from one given once.
  // With position 0, rfind can match only at the beginning of the text.
  int Warnings(const std::string& prefix) const {
    int n = 0;
    for (const LogEntry& e : engine->log().EntriesFrom(0))
      if (e.level == LogLevel::Warning && e.text.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

TEST_F(BattleHudTest, PlayerOneAlertsPayOneToFourCoinsShownInsteadOfTheMessage) {
  BattleHud* hud = StartBattle();
  ASSERT_FALSE(Prefs().HasKey(keys::Coins.name()));
  std::set<int> seen;
  int expected = 1;  // the HUD reads an absent balance as 1
  // The set comparison after the loop needs each reward to turn up; with 200 draws a missing one
  // is very unlikely if the four come about equally often.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(Fight().ForceAlert(1, "First Hit!"));
    const std::string& shown = hud->player1Alert.text->text;
    ASSERT_EQ(shown.substr(0, 1), "+") << shown;
    const int r = std::stoi(shown.substr(1));
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 4);
    seen.insert(r);
    expected += r;
    // Label and balance must agree on every pass: a first "+3" stores 1 + 3 = 4, and a "+2" after
    // it stores 6.
    ASSERT_EQ(Prefs().GetInt(keys::Coins.name(), 0), expected);
    EXPECT_FLOAT_EQ(hud->player1AlertTimer(), BattleHud::kPlayerAlertTime);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(BattleHudTest, OtherAlertsAndAMissingLabelPayNothing) {
  BattleHud* hud = StartBattle();
  ASSERT_TRUE(Fight().ForceAlert(2, "First Hit!"));
  EXPECT_EQ(hud->player2Alert.text->text, "First Hit!");
  ASSERT_TRUE(Fight().ForceAlert(0, "Anything"));
  EXPECT_FALSE(Prefs().HasKey(keys::Coins.name()));
  // Without its label the alert is still accepted, but it must not create the coins key.
  hud->player1Alert.text = nullptr;
  ASSERT_TRUE(Fight().ForceAlert(1, "First Hit!"));
  EXPECT_FALSE(Prefs().HasKey(keys::Coins.name()));
}

TEST_F(BattleHudTest, MutedAnnouncerStillPaysAlertsButNotTheMatch) {
  BattleHud* hud = StartBattle(1);
  hud->muteAnnouncer = true;
  // A known start bounds the result: 10 plus a reward of 1 to 4 gives 11 to 14.
  Prefs().SetInt(keys::Coins.name(), 10);
  ASSERT_TRUE(Fight().ForceAlert(1, "First Hit!"));
  const int afterAlert = Prefs().GetInt(keys::Coins.name(), 0);
  EXPECT_GT(afterAlert, 10);
  EXPECT_LE(afterAlert, 14);
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));  // one round decides the match
  EXPECT_EQ(Prefs().GetInt(keys::Coins.name(), 0), afterAlert);
  EXPECT_FALSE(Prefs().HasKey(keys::LevelLock.name()));
  EXPECT_FALSE(Prefs().HasKey(keys::flag.name()));
  EXPECT_FALSE(hud->RateUsDialouge->activeSelf());
  EXPECT_EQ(hud->mainAlert.text->text, "Kaito wins!");
}

TEST_F(BattleHudTest, TheMatchIsDecidedByTheBattlesOwnRoundsAsTheFightDecidesIt) {
  BattleHud* hud = StartBattle(3);
  framework->battle.rounds = 1;  // a change of the setting reaches the next battle only
  // This battle keeps its 3 rounds, so 2 wins decide it. A HUD that read the changed setting would
  // store the level lock after the first win, while the fight is still in RoundOver.
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));
  EXPECT_FALSE(Prefs().HasKey(keys::LevelLock.name())) << "1 of 3 rounds decides nothing";
  EXPECT_EQ(Fight().phase(), FightLoop::Phase::RoundOver);
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));
  EXPECT_EQ(Fight().phase(), FightLoop::Phase::BattleOver);
  EXPECT_EQ(Prefs().GetInt(keys::LevelLock.name(), 0), 1);
  EXPECT_EQ(hud->mainAlert.text->text, "Kaito wins!");
}

TEST_F(BattleHudTest, WithoutAnAnalyticsFrontTheBattleGoesOnAndEachEventWarnsOnce) {
  StartBattle(1);
  EXPECT_EQ(Warnings("No analytics front: the level start event of level 1"), 1);
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));
  EXPECT_EQ(Warnings("No analytics front: the level up event of level 1"), 1);
  // The absent balance counts as 1, and the win adds 100. The fallback of -1 in the next two
  // checks keeps a missing key from passing as a stored level.
  EXPECT_EQ(Prefs().GetInt(keys::Coins.name(), 0), 101);
  EXPECT_EQ(Prefs().GetInt(keys::LevelLock.name(), -1), 1);
  EXPECT_EQ(Prefs().GetInt(keys::SelectedLevel.name(), -1), 1);
}

// A balance or a lock at the top of the 32-bit range stays there: it never wraps to a
// negative balance or back to the first level.
TEST_F(BattleHudTest, StoredCountersStopAtTheTopOfTheirRange) {
  // The win reward of 100 would carry this balance 53 past 2147483647, so the sum has to be held
  // at the maximum.
  Prefs().SetInt(keys::Coins.name(), 2147483600);
  Prefs().SetInt(keys::SelectedLevel.name(), 2147483647);
  Prefs().SetInt(keys::LevelLock.name(), 2147483647);
  StartBattle(1);
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));
  EXPECT_EQ(Prefs().GetInt(keys::Coins.name(), 0), 2147483647);
  // Past the game's last level the lock does not move at all.
  EXPECT_EQ(Prefs().GetInt(keys::LevelLock.name(), 0), 2147483647);
}

// The shipped HUD takes its numbers from content/economy.json.
TEST_F(BattleHudTest, WinningTheLastLevelOpensEveryLevelAndStaysOnIt) {
  // Levels count from 0, so 9 is the last of 10. The win raises the lock to 10, one past the last
  // index, while the selection has no next level to move to.
  Prefs().SetInt(keys::SelectedLevel.name(), 9);
  Prefs().SetInt(keys::LevelLock.name(), 9);
  BattleHud* hud = StartBattle(1);
  EXPECT_EQ(hud->levelCount, 10);
  EXPECT_EQ(hud->winReward, 100);
  ASSERT_TRUE(Fight().ForceRoundWin(1, false));
  EXPECT_EQ(Prefs().GetInt(keys::LevelLock.name(), -1), 10);
  EXPECT_EQ(Prefs().GetInt(keys::SelectedLevel.name(), -1), 9);
  EXPECT_EQ(hud->Mubarik.text->text, "+100");
}

}  // namespace
}  // namespace ringside::testing
