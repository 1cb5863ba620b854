#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sim/ClusterRun.h"
#include "sim/EconomySimulator.h"
#include "sim/SimulationDocument.h"

namespace ringside {
namespace {

Settings ShippedSettings() {
  return Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
}

PlayerPolicy ShortPolicy() {
  PlayerPolicy policy =
      PlayerPolicy::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/sim/default_policy.json");
  policy.sessionSeconds = 120;
  policy.videoWatchProbability = 0.5;
  policy.showroomEveryBattles = 1;
  policy.buyWhenCoinsAtLeast = 0;
  return policy;
}

// Sessions on threads finish in any order, and totals of parts merge: the report must
// show neither.
TEST(EconomySimulatorThreadTest, SameSeedGivesTheSameTotalsOnOneOrFourThreadsOrInParts) {
  EconomySimulator simulator(ShippedSettings(), ShortPolicy());
  const SimulationTotals one = simulator.Run(6, 42, 1);
  const SimulationTotals four = simulator.Run(6, 42, 4);
  // As another process would send its part: through its raw form.
  SimulationTotals parts = SimulationTotals::FromRaw(simulator.Run(2, 42, 1, {}, 4).Raw());
  parts.Merge(SimulationTotals::FromRaw(simulator.Run(4, 42, 2, {}, 0).Raw()));
  EXPECT_EQ(one.failedSessions, 0) << one.Json().dump(1);
  EXPECT_GT(one.battles, 0);
  EXPECT_EQ(one.Json().dump(1), four.Json().dump(1));
  EXPECT_EQ(one.Json().dump(1), parts.Json().dump(1));
  EXPECT_EQ(SimulationDocument::Build(one, ShortPolicy(), 42).Json(),
            SimulationDocument::Build(parts, ShortPolicy(), 42).Json());
}

// Figures that come from the game itself: real fight lengths, the levels of the game,
// the interstitials its screens show.
TEST(EconomySimulatorTest, FiguresComeFromTheRealGame) {
  PlayerPolicy policy = ShortPolicy();
  policy.sessionSeconds = 900;
  policy.winProbabilityByLevel = {1.0};
  EconomySimulator simulator(ShippedSettings(), policy);
  const SimulationTotals t = simulator.Run(2, 3, 2);
  EXPECT_EQ(t.failedSessions, 0) << t.Json().dump(1);
  EXPECT_GT(t.battleMs.Quantile(0.5), 20000);  // seconds of fighting, not a forced result
  EXPECT_LE(t.levelsOpen.max(), 10);           // never past the game's last level
  EXPECT_GT(t.interstitials.Mean(), 0);
  EXPECT_EQ(t.wins, t.battles);  // the fight honours a sure win
  for (const auto& [level, row] : t.funnel.levels()) EXPECT_LT(level, 10);
}

// A failed session of a long run is replayed alone from its index.
TEST(EconomySimulatorTest, OneSessionByItsIndexPlaysAsInTheRun) {
  EconomySimulator simulator(ShippedSettings(), ShortPolicy());
  std::vector<std::string> steps;
  const SessionResult alone = simulator.RunSession(42, 3, [&](const LogEntry& entry) {
    if (entry.text.rfind("auto: ", 0) == 0) steps.push_back(entry.text.substr(6));
  });
  EXPECT_EQ(steps, alone.steps);
  EXPECT_FALSE(steps.empty());
  SimulationTotals replayed;
  replayed.Add(alone, 3);
  EXPECT_EQ(replayed.Json().dump(1), simulator.Run(1, 42, 1, {}, 3).Json().dump(1));
}

// A player who loses every battle and always continues: the session still ends once its
// time is up, rather than continuing until the simulator gives up on it.
TEST(EconomySimulatorTest, EndlessContinuesStopWhenTheSessionTimeIsUp) {
  PlayerPolicy policy = ShortPolicy();
  policy.sessionSeconds = 60;
  policy.winProbabilityByLevel = {0.0};
  policy.continueProbability = 1.0;
  policy.videoWatchProbability = 0;
  EconomySimulator simulator(ShippedSettings(), policy);
  const SessionResult session = simulator.RunSession(7, 0);
  EXPECT_EQ(session.error, "");
  EXPECT_EQ(session.wins, 0);
  EXPECT_GE(session.battles, 1);
  EXPECT_EQ(session.continues, session.battles - 1);
  EXPECT_NE(std::find(session.steps.begin(), session.steps.end(), "continue: no"),
            session.steps.end());
  EXPECT_LT(session.gameMs, (policy.sessionSeconds + 400) * 1000);
}

TEST(EconomySimulatorTest, SessionSeedsDependOnSeedAndIndex) {
  EXPECT_EQ(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(1, 0));
  EXPECT_NE(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(1, 1));
  EXPECT_NE(EconomySimulator::SessionSeed(1, 0), EconomySimulator::SessionSeed(2, 0));
}

// The ranks of a cluster run play every session index once, in order, in shares that differ
// by one at most (a rank may have none).
TEST(ClusterRunTest, SharesCoverEverySessionOnce) {
  for (const auto& [count, size] :
       {std::pair<std::int64_t, int>{7, 3}, {1, 4}, {100000000, 7}, {5, 5}, {9, 1}}) {
    std::int64_t next = 0, least = count, most = 0;
    for (int rank = 0; rank < size; ++rank) {
      const auto [first, n] = ClusterRun::Share(count, rank, size);
      EXPECT_EQ(first, next) << count << " over " << size;
      next = first + n;
      least = std::min(least, n);
      most = std::max(most, n);
    }
    EXPECT_EQ(next, count);
    EXPECT_LE(most - least, 1);
  }
}

// Each fault is one warning naming the key and the default used; the rest of the policy
// still counts.
TEST(PlayerPolicyTest, FaultyKeysWarnAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"sessionSeconds": 0})",
       "policy: \"sessionSeconds\" must be above 0 and at most 86400; using 180"},
      {R"({"sessionSeconds": "long"})", "policy: \"sessionSeconds\" has the wrong type; using 180"},
      {R"({"winProbabilityByLevel": []})",
       "policy: \"winProbabilityByLevel\" must be a non-empty list"},
      {R"({"winProbabilityByLevel": [0.5, 1.5]})", "policy: \"winProbabilityByLevel\" must be"},
      {R"({"skillByLevel": [6]})", "policy: \"skillByLevel\" must be a non-empty list of skills"},
      // Beyond an int: refused on the value as read, never converted.
      {R"({"skillByLevel": [2.67e106]})", "policy: \"skillByLevel\" must be a non-empty list"},
      {R"({"videoTier": 4294967298})", "policy: \"videoTier\" must be 0 to 3; using 0"},
      {R"({"videoWatchProbability": -0.1})",
       "policy: \"videoWatchProbability\" must be from 0 to 1; using 0.3"},
      {R"({"videoTier": 4})", "policy: \"videoTier\" must be 0 to 3; using 0"},
      {R"({"videoTier": null})", "policy: \"videoTier\" has the wrong type; using 0"},
      {R"({"showroomEveryBattles": -1})",
       "policy: \"showroomEveryBattles\" must be 0 or more; using 3"},
      {R"({"sesionSeconds": 60})", "policy: unknown key \"sesionSeconds\", ignored"},
      {R"({"economy": 3})", "policy: \"economy\" must be an object"},
  };
  for (const Case& c : cases) {
    const PlayerPolicy p = PlayerPolicy::FromJson(nlohmann::json::parse(c.text));
    ASSERT_EQ(p.warnings.size(), 1u) << c.text;
    EXPECT_EQ(p.warnings[0].rfind(c.warning, 0), 0u) << p.warnings[0];
  }
  EXPECT_THROW(PlayerPolicy::FromJson(nlohmann::json::parse("[]")), std::runtime_error);
  const PlayerPolicy mixed =
      PlayerPolicy::FromJson(nlohmann::json::parse(R"({"videoTier": 9, "sessionSeconds": 60})"));
  EXPECT_EQ(mixed.videoTier, 0);
  EXPECT_EQ(mixed.sessionSeconds, 60);
}

TEST(PlayerPolicyTest, EconomyOverridesAreCheckedAgainstTheEconomyFile) {
  PlayerPolicy p = PlayerPolicy::FromJson(nlohmann::json::parse(
      R"({"economy": {"videoTiers.coins.2": 400, "videoTiers.coins.9": 1, "winReward": "lots"}})"));
  p.CheckEconomy(
      nlohmann::json::parse(R"({"winReward": 100, "videoTiers": {"coins": [1, 2, 3]}})"));
  EXPECT_EQ(p.economy, nlohmann::json::parse(R"({"videoTiers.coins.2": 400})"));
  ASSERT_EQ(p.warnings.size(), 2u);
  EXPECT_NE(p.warnings[0].find("economy.videoTiers.coins.9 is not a value that can be set"),
            std::string::npos);
  EXPECT_NE(p.warnings[1].find("economy.winReward holds 100"), std::string::npos);
  EXPECT_NE(p.warnings[1].find("using 100"), std::string::npos);
}

TEST(PlayerPolicyTest, LastValueHoldsForHigherLevels) {
  const PlayerPolicy p = PlayerPolicy::FromJson(
      nlohmann::json::parse(R"({"winProbabilityByLevel": [0.9, 0.4], "skillByLevel": [1, 4]})"));
  EXPECT_DOUBLE_EQ(p.WinProbability(0), 0.9);
  EXPECT_DOUBLE_EQ(p.WinProbability(7), 0.4);
  EXPECT_EQ(p.Skill(9), 4);
}

}  // namespace
}  // namespace ringside
