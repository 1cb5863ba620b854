/*
 * Runs a BattleSession on a bare engine, with the records, settings and sound made by hand. Its
 * HUD turns the events it gets into strings, so a test can compare one ordered list and notice a
 * missing, doubled or misplaced event. The tests follow a battle from Begin through pausing to its
 * end, and the last one checks the content hash, which needs no session object. The HUD looks up
 * names through the session, so its session pointer must be set before Begin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/BattleSession.h"
#include "platform/framework/BattleSettings.h"
#include "platform/framework/FightSounds.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/FrameworkSound.h"
#include "platform/framework/StageRecord.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside::testing {
namespace {

// Writes down the battle events it is handed.
class RecordingHud : public BattleHudBase {
 public:
  // A battle without a stage is written with "-" in place of the name.
  void OnBattleBegin(const Fighter& p1, const Fighter& p2, const StageRecord* stage) override {
    events.push_back("begin " + Name(p1) + " " + Name(p2) + " " + (stage ? stage->name : "-"));
  }
  void OnRoundEnd(const Fighter& winner, const Fighter& /*loser*/) override {
    events.push_back("round " + Name(winner));
  }
  void OnBattleEnd(const Fighter& winner, const Fighter& /*loser*/) override {
    events.push_back("end " + Name(winner));
  }
  // Goes through the session's fight, which is null after End, so this works only for events that
  // arrive while the session still has its fight.
  std::string Name(const Fighter& f) const { return session->fight()->NameOf(f); }
  const BattleSession* session = nullptr;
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
    sound = std::make_unique<FrameworkSound>(*owner, soundSettings);
    session = std::make_unique<BattleSession>(*owner, *sound, sounds);
    hud->session = session.get();
  }
  // The two flags say whether the computer drives player 1 and player 2: here a person plays
  // against the computer, as the first test checks.
  void Begin(BattleSettings settings = {}) {
    session->Begin(settings, DifficultyLevel::Hard, kaito, mara, &stage, false, true, hud);
  }

  RecordingHud* hud = nullptr;
  FrameworkSettings soundSettings;
  std::unique_ptr<FrameworkSound> sound;
  FightSounds sounds;
  FighterRecord kaito;
  FighterRecord mara;
  StageRecord stage;
  // Declared last and so destroyed first, before the sound and the records it was given.
  std::unique_ptr<BattleSession> session;
};

TEST_F(BattleSessionTest, TheFightIsSetUpFromTheSettingsAndItsEventsReachTheHud) {
  BattleSettings settings;
  // Zero rounds could never be won, so the session raises the number to 1 when it fills the
  // fight's config.
  settings.rounds = 0;  // at least one round
  Begin(settings);
  ASSERT_TRUE(session->IsRunning());
  const FightLoop& fight = *session->fight();
  EXPECT_EQ(fight.config().rounds, 1);
  EXPECT_EQ(fight.config().difficulty, static_cast<int>(DifficultyLevel::Hard));
  // The step rate is the engine's own, so the fight's clock agrees with how often FixedStep is
  // called.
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
  // A second pause must change nothing: the expected list below holds a single "pause".
  session->Pause(true);
  EXPECT_TRUE(session->IsPaused());
  const float left = session->fight()->roundTimeLeft();
  for (int i = 0; i < 300; ++i) session->FixedStep({}, {});
  // An exact comparison of floats is right here, as a stopped clock does no arithmetic on the
  // time.
  EXPECT_EQ(session->fight()->roundTimeLeft(), left);
  // The battle's end (here while paused) lifts the pause.
  ASSERT_TRUE(session->fight()->ForceBattleEnd(2));
  EXPECT_FALSE(session->IsPaused());
  // The end clears the pause without a "resume", so a HUD must not count on getting one for each
  // "pause".
  const std::vector<std::string> expected = {"begin Kaito Mara Neon Alley", "pause", "end Mara"};
  EXPECT_EQ(hud->events, expected);
}

TEST_F(BattleSessionTest, AnEndedBattleIsSilentButItsFightersStayReadable) {
  Begin();
  // Held across End on purpose: fight() becomes null, but the fighters must stay in memory for
  // callers that still hold such a reference.
  const Fighter& kept = session->fight()->fighter(1);
  session->End();
  EXPECT_FALSE(session->IsRunning());
  EXPECT_EQ(session->fight(), nullptr);
  EXPECT_EQ(kept.maxLife, kaito.maxLife);
  session->End();  // nothing left to end
  session->FixedStep({}, {});
  // Only "begin" was heard. End reports no winner, and a second End or a step after it adds
  // nothing.
  EXPECT_EQ(hud->events.size(), 1u);
}

// The handshake's hash: the same content gives the same hash; anything that changes how a
// fight plays changes it; what only shows (texts) does not.
TEST(FightContentHash, FollowsWhatChangesTheFightAndNothingElse) {
  std::vector<FighterRecord> fighters(2);
  fighters[0].name = "Kaito";
  fighters[1].name = "Mara";
  const BattleSettings battle;
  const std::uint64_t base = BattleSession::ContentHash(fighters, battle, 60);
  EXPECT_EQ(BattleSession::ContentHash(fighters, battle, 60), base);
  EXPECT_NE(BattleSession::ContentHash(fighters, battle, 50), base);
  // Applies one change to fresh copies of the fighters and settings, so changes never add up and
  // each is judged against the same base.
  auto changed = [&](auto change) {
    std::vector<FighterRecord> f = fighters;
    BattleSettings b = battle;
    change(f, b);
    return BattleSession::ContentHash(f, b, 60);
  };
  EXPECT_NE(changed([](auto& f, auto&) { f[1].maxLife += 1; }), base);
  EXPECT_NE(changed([](auto& f, auto&) { f[0].walkSpeed += 0.1f; }), base);
  // The same two fighters in another order give another hash, so both sides need the same list in
  // the same order.
  EXPECT_NE(changed([](auto& f, auto&) { std::swap(f[0], f[1]); }), base);
  EXPECT_NE(changed([](auto& f, auto&) { f.pop_back(); }), base);
  EXPECT_NE(changed([](auto&, auto& b) { b.rounds = 5; }), base);
  EXPECT_EQ(changed([](auto&, auto& b) { b.fightText = "Go!"; }), base);
  EXPECT_EQ(changed([](auto& f, auto&) { f[0].bigPortrait = "other"; }), base);
}

}  // namespace
}  // namespace ringside::testing
