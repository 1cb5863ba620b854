/*
 * Runs a battle session without the surrounding screens, with a HUD that writes down what it is
 * told. The session turns settings, fighters and stage into a fight loop, passes the loop's events
 * on to the HUD and guards the loop's life between Begin and End. The tests read the loop through
 * the session and compare the HUD's list of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/BattleSession.h"
#include "platform/framework/BattleSettings.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/StageRecord.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside::testing {
namespace {

// Writes down the battle events it is handed.
class RecordingHud : public BattleHudBase {
 public:
  // These overrides do not call the base class, so the HUD can be added to a bare object with no
  // labels or pictures set.
  void OnBattleBegin(const Fighter& p1, const Fighter& p2, const StageRecord* stage) override {
    events.push_back("begin " + p1.name + " " + p2.name + " " + (stage ? stage->name : "-"));
  }
  void OnRoundEnd(const Fighter& winner, const Fighter& /*loser*/) override {
    events.push_back("round " + winner.name);
  }
  void OnBattleEnd(const Fighter& winner, const Fighter& /*loser*/) override {
    events.push_back("end " + winner.name);
  }
  void OnGamePaused(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> events;
};

class BattleSessionTest : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    hud = engine->CreateObject("Hud")->AddComponent<RecordingHud>();
    kaito.name = "Kaito";
    mara.name = "Mara";
    stage.name = "Neon Alley";
    session = std::make_unique<BattleSession>(*owner);
  }
  void Begin(BattleSettings settings = {}) {
    // The two flags say whether player 1 and player 2 are computers; false, true leaves player 1
    // human.
    session->Begin(settings, DifficultyLevel::Hard, kaito, mara, &stage, false, true, hud);
  }

  RecordingHud* hud = nullptr;
  FighterRecord kaito;
  FighterRecord mara;
  StageRecord stage;
  // Declared after the records, so it is destroyed before the fighters and the stage it was given.
  std::unique_ptr<BattleSession> session;
};

TEST_F(BattleSessionTest, TheFightIsSetUpFromTheSettingsAndItsEventsReachTheHud) {
  BattleSettings settings;
  // The loop refuses 0 rounds with an exception, so the session has to raise the value to 1 before
  // it builds one.
  settings.rounds = 0;  // at least one round
  Begin(settings);
  ASSERT_TRUE(session->IsRunning());
  const FightLoop& fight = *session->fight();
  EXPECT_EQ(fight.config().rounds, 1);
  EXPECT_EQ(fight.config().difficulty, static_cast<int>(DifficultyLevel::Hard));
  EXPECT_EQ(fight.config().fixedStepRate, engine->fixedStepRate());
  EXPECT_TRUE(fight.IsComputer(2));
  EXPECT_FALSE(fight.IsComputer(1));
  EXPECT_EQ(session->hud(), hud);
  ASSERT_TRUE(session->fight()->ForceRoundWin(1, false));  // one round decides
  ASSERT_TRUE(session->fight()->ForceBattleEnd(1));
  const std::vector<std::string> expected = {"begin Kaito Mara Neon Alley", "round Kaito",
                                             "end Kaito"};
  EXPECT_EQ(hud->events, expected);
  EXPECT_FALSE(session->IsRunning());
}

TEST_F(BattleSessionTest, PauseStopsTheFightsClockOnlyWhileABattleRuns) {
  session->Pause(true);
  EXPECT_FALSE(session->IsPaused()) << "no battle: nothing to pause";
  Begin();
  session->Pause(true);
  // The repeated call must have no effect: the expected events hold a single "pause". They hold no
  // "resume" either, although the battle's end lifts the pause.
  session->Pause(true);
  EXPECT_TRUE(session->IsPaused());
  const float left = session->fight()->roundTimeLeft();
  for (int i = 0; i < 300; ++i) session->FixedStep({}, {});
  EXPECT_EQ(session->fight()->roundTimeLeft(), left);
  // The battle's end (here while paused) lifts the pause.
  ASSERT_TRUE(session->fight()->ForceBattleEnd(2));
  EXPECT_FALSE(session->IsPaused());
  const std::vector<std::string> expected = {"begin Kaito Mara Neon Alley", "pause", "end Mara"};
  EXPECT_EQ(hud->events, expected);
}

TEST_F(BattleSessionTest, AnEndedBattleIsSilentButItsFightersStayReadable) {
  Begin();
  // A reference into the loop. After End the session hands out no fight, yet the fighter must
  // remain readable, so the loop may not be destroyed at that point.
  const Fighter& kept = session->fight()->fighter(1);
  session->End();
  EXPECT_FALSE(session->IsRunning());
  EXPECT_EQ(session->fight(), nullptr);
  EXPECT_EQ(kept.name, "Kaito");
  session->End();  // nothing left to end
  session->FixedStep({}, {});
  // The one event is the "begin" line. Ending by End reports no winner, and the second End and the
  // late step add nothing.
  EXPECT_EQ(hud->events.size(), 1u);
}

}  // namespace
}  // namespace ringside::testing
