#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "report/AdStatsFile.h"
#include "report/Distribution.h"
#include "report/LevelFunnel.h"
#include "sim/SessionResult.h"

namespace ringside {

// The sum of many sessions, folded in as each one ends: sums and bounded distributions
// only, so memory does not grow with the number of sessions, and totals made on several
// threads or processes merge to exactly what one would have made, in any order.
struct SimulationTotals {
  static constexpr int kMarks = 20;  // the balance at each twentieth of a session
  static constexpr std::size_t kErrorsKept = 20;

  std::int64_t sessions = 0;
  std::int64_t gameMs = 0;
  std::int64_t stories = 0, battles = 0, wins = 0, continues = 0;
  std::int64_t videosRequested = 0, videosWatched = 0;
  std::int64_t showroomVisits = 0, fightersBought = 0, shopVisits = 0;
  std::int64_t allLevelsWon = 0;
  CoinFlow coins;
  Distribution battleMs;
  Distribution levelsOpen;     // the highest level open at the end, as the game shows it
  Distribution interstitials;  // shown per session
  Distribution coinsAtEnd;
  std::map<std::pair<std::string, int>, Distribution> unlockMs;
  std::vector<std::int64_t> balanceSum = std::vector<std::int64_t>(kMarks + 1, 0);
  AdStatsFile ads;
  LevelFunnel funnel;
  std::int64_t failedSessions = 0;
  std::vector<std::pair<std::int64_t, std::string>> errors;  // the first ones by session index

  void Add(const SessionResult& session, std::int64_t index);
  void Merge(const SimulationTotals& other);
  bool operator==(const SimulationTotals& other) const;

  nlohmann::json Json() const;  // every figure, for tools and for the report page
  // Everything, to send to another process (a cluster's rank) and merge there exactly:
  // FromRaw(Raw()) merges as the totals themselves would.
  nlohmann::json Raw() const;
  static SimulationTotals FromRaw(const nlohmann::json& raw);
};

}  // namespace ringside
