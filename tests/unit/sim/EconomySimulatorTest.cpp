#include <gtest/gtest.h>

#include <string>

#include "sim/EconomySimulator.h"

namespace ringside {
namespace {

Settings ShippedSettings() {
  return Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
}

PlayerPolicy ShortPolicy() {
  PlayerPolicy policy =
      PlayerPolicy::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/sim/default_policy.json");
  policy.sessionSeconds = 60;
  policy.videoWatchProbability = 0.5;
  policy.showroomEveryBattles = 1;
  policy.buyWhenCoinsAtLeast = 0;
  return policy;
}

// Sessions on threads finish in any order; the report must not show it.
TEST(EconomySimulatorThreadTest, SameSeedGivesTheSameJsonOnOneOrFourThreads) {
  EconomySimulator simulator(ShippedSettings(), ShortPolicy());
  const SimulationReport one = simulator.Run(6, 42, 1);
  const SimulationReport four = simulator.Run(6, 42, 4);
  EXPECT_TRUE(one.errors.empty()) << one.Table();
  EXPECT_GT(one.battles, 0);
  EXPECT_EQ(one.Json().dump(2), four.Json().dump(2));
}

TEST(EconomySimulatorTest, SessionSeedsDependOnSeedAndIndex) {
  EXPECT_EQ(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(1, 0));
  EXPECT_NE(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(1, 1));
  EXPECT_NE(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(2, 0));
}

TEST(PlayerPolicyTest, RejectsValuesOutOfRange) {
  const char* bad[] = {
      R"([])",
      R"({"sessionSeconds": 0})",
      R"({"sessionSeconds": "long"})",
      R"({"winProbabilityByLevel": []})",
      R"({"winProbabilityByLevel": [0.5, 1.5]})",
      R"({"alertsPerBattle": [5, 2]})",
      R"({"alertsPerBattle": [1]})",
      R"({"videoWatchProbability": -0.1})",
      R"({"videoTier": 4})",
      R"({"showroomEveryBattles": -1})",
  };
  for (const char* text : bad)
    EXPECT_THROW(PlayerPolicy::FromJson(nlohmann::json::parse(text)), std::runtime_error) << text;
}

TEST(PlayerPolicyTest, LastWinProbabilityHoldsForHigherLevels) {
  const PlayerPolicy p =
      PlayerPolicy::FromJson(nlohmann::json::parse(R"({"winProbabilityByLevel": [0.9, 0.4]})"));
  EXPECT_DOUBLE_EQ(p.WinProbability(0), 0.9);
  EXPECT_DOUBLE_EQ(p.WinProbability(1), 0.4);
  EXPECT_DOUBLE_EQ(p.WinProbability(7), 0.4);
}

}  // namespace
}  // namespace ringside
