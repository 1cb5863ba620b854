/*
 * Lets the autopilot play one session of the real application and checks that it did what the
 * policy asks for. The same seed then goes through the economy simulator, and the totals of both
 * must agree to the last figure. Settings, session seed and overtime all come from the simulator,
 * since any difference there would make the two sessions drift apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "play/AutoPilot.h"
#include "sim/EconomySimulator.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

Settings Shipped() {
  return Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
}

// The shipped policy with chance and thresholds removed, so that one session of 300 s is sure to
// include a video and the showroom.
PlayerPolicy Policy() {
  PlayerPolicy policy =
      PlayerPolicy::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/sim/default_policy.json");
  policy.sessionSeconds = 300;
  policy.videoWatchProbability = 1;
  policy.showroomEveryBattles = 1;
  policy.buyWhenCoinsAtLeast = 0;
  return policy;
}

// `play --auto --seed S` on a fresh data folder: session 0 of the simulator's run S.
SessionResult PlayAuto(const PlayerPolicy& policy, std::uint64_t seed) {
  // Must be a writable array: mkdtemp replaces the X's in place, and from then on this is the
  // folder's path.
  char pattern[] = "/tmp/ringside-auto-XXXXXX";
  EXPECT_NE(mkdtemp(pattern), nullptr);
  const std::uint64_t session = EconomySimulator::SessionSeed(seed, 0);
  SessionResult result;
  {
    // The inner scope ends the pilot and the application before their data folder is removed, so
    // the result is copied out first.
    Device device;
    Application app(EconomySimulator::SessionSettings(Shipped(), policy, session), pattern, device,
                    std::make_shared<Log>());
    AutoPilot pilot(app, policy, session);
    EXPECT_TRUE(pilot.Run(policy.sessionSeconds + EconomySimulator::kOvertimeSeconds))
        << pilot.Result().error;
    result = pilot.Result();
  }
  fs::remove_all(pattern);
  return result;
}

TEST(AutoPilot, PlaysTheRealScreensAndFightsLikeTheSimulatorForTheSameSeed) {
  const PlayerPolicy policy = Policy();
  const SessionResult played = PlayAuto(policy, 7);
  const auto has = [&](const std::string& step) {
    return std::find(played.steps.begin(), played.steps.end(), step) != played.steps.end();
  };
  EXPECT_TRUE(has("fighter chosen"));
  EXPECT_TRUE(has("Level 1 selected"));
  EXPECT_TRUE(has("rewarded video, tier 0"));
  EXPECT_TRUE(has("showroom"));
  EXPECT_GE(played.battles, 2);
  // Battles are fought: they last as long as the fight takes, not a fixed time.
  ASSERT_FALSE(played.battleMs.empty());
  EXPECT_GT(*std::min_element(played.battleMs.begin(), played.battleMs.end()), 10000);
  // at() throws if the row is missing, so an absent network fails the test as well.
  EXPECT_GT(played.ads.rows.at({"admob", "interstitial"}).shows, 0);
  EXPECT_EQ(played.videosWatched, 1);

  SimulationTotals autoTotals;
  // Added as session 0, the index its seed was derived from.
  autoTotals.Add(played, 0);
  EconomySimulator simulator(Shipped(), policy);
  const SimulationTotals simulated = simulator.Run(1, 7, 1);
  // Compared as indented text, so a failure shows which figures differ.
  EXPECT_EQ(autoTotals.Json().dump(1), simulated.Json().dump(1));
}

}  // namespace
}  // namespace ringside
