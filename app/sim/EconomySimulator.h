#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MakerReport.h"
#include "platform/engine/Settings.h"
#include "sim/PlayerPolicy.h"

namespace ringside {

class PrototypeLibrary;

// What one simulated session did.
struct SessionResult {
  double gameSeconds = 0;
  int levelReached = 0;  // "LevelLock" at the end
  int battles = 0;
  int wins = 0;
  int videosWatched = 0;  // watch presses that ended in a reward of the store
  int fightersBought = 0;
  // Coins by source: each is the change of "Coins" across the step that earns or spends.
  std::int64_t coinsFromAlerts = 0;
  std::int64_t coinsFromWins = 0;
  std::int64_t coinsFromVideos = 0;
  std::int64_t coinsSpent = 0;
  std::int64_t coinsAtEnd = 0;
  // Session time at each unlock, by kind ("level", "fighter") and number.
  std::map<std::pair<std::string, int>, double> unlockTimes;
  MakerReport report;  // the data folder after quit: analytics funnel and ad statistics
  std::string error;   // empty when the session ran to its end
};

// The sum of the sessions, aggregated in session order.
struct SimulationReport {
  int sessions = 0;
  std::uint64_t seed = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;            // not part of the JSON: it differs from run to run
  std::map<int, int> levelsReached;  // level -> sessions ending there
  std::int64_t coinsFromAlerts = 0, coinsFromWins = 0, coinsFromVideos = 0, coinsSpent = 0;
  int battles = 0, wins = 0, videosWatched = 0, fightersBought = 0;
  // Every session's time to each unlock, in session order.
  std::map<std::pair<std::string, int>, std::vector<double>> unlockTimes;
  std::map<std::string, MakerReport::AdRow> ads;  // "network format"
  std::map<int, MakerReport::LevelRow> analytics;
  std::vector<std::string> errors;  // "session 12: ..."

  void Add(const SessionResult& session, int index);
  nlohmann::json Json() const;
  std::string Table() const;
};

// Plays independent headless sessions of the whole game, each with its own engine, data
// folder (a temporary folder, removed after) and device, several at a time on threads;
// the scenes and templates are read once for all of them.
// Each session's randomness comes from the run's seed and the session's index, and the
// results are summed in index order, so a seed gives the same report on any number of
// threads.
class EconomySimulator {
 public:
  EconomySimulator(Settings settings, PlayerPolicy policy);

  SessionResult RunSession(std::uint64_t seed, int index) const;
  // progress(done, total) runs on the calling thread.
  SimulationReport Run(int sessions, std::uint64_t seed, int jobs,
                       const std::function<void(int, int)>& progress = {}) const;

  static std::uint64_t SessionSeed(std::uint64_t seed, int index);

 private:
  Settings settings_;
  PlayerPolicy policy_;
  std::shared_ptr<const PrototypeLibrary> prototypes_;  // every session's engine builds from it
};

}  // namespace ringside
