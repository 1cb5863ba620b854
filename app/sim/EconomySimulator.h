#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "sim/PlayerPolicy.h"
#include "sim/SessionResult.h"
#include "sim/SimulationTotals.h"

namespace ringside {

class Application;
class Device;
class PrototypeLibrary;

// Plays independent headless sessions of the whole game, each with its own engine, data
// folder (a temporary folder, removed after) and device, several at a time on threads;
// the scenes and templates are read once for all of them. Each session's randomness
// comes from the run's seed and the session's index, and each is folded into its thread's
// totals as it ends; the totals merge exactly, so a seed gives the same report on any
// number of threads.
class EconomySimulator {
 public:
  EconomySimulator(Settings settings, PlayerPolicy policy);

  // Sessions [first, first + count) of the run, on `jobs` threads. progress(done, count)
  // runs on the calling thread.
  SimulationTotals Run(std::int64_t count, std::uint64_t seed, int jobs,
                       const std::function<void(std::int64_t, std::int64_t)>& progress = {},
                       std::int64_t first = 0) const;
  // One session of the run by its index, as the run plays it; `log`, when given, gets
  // every line of its engine's log.
  SessionResult RunSession(std::uint64_t seed, std::int64_t index,
                           const std::function<void(const LogEntry&)>& log = {}) const;

  static std::uint64_t SessionSeed(std::uint64_t seed, std::int64_t index);
  // The settings one session plays with: the engine's seed from the session's, and the
  // policy's economy values.
  static Settings SessionSettings(Settings settings, const PlayerPolicy& policy,
                                  std::uint64_t sessionSeed);
  // Plays one session on an application that has not started yet (`play --auto` and the
  // simulator alike), quits it, and reads what the data folder then holds.
  static SessionResult PlaySession(Application& app, const PlayerPolicy& policy,
                                   std::uint64_t sessionSeed, double maxSeconds);
  // Game seconds a session may run past the policy's length before it counts as stuck:
  // the rest of one story run (three battles of up to three full rounds, about 310 s each,
  // and the screens between them), twice over.
  static constexpr double kOvertimeSeconds = 1800;

  const PlayerPolicy& policy() const { return policy_; }
  // Where the sessions' data folders are made: in memory where the system can.
  static std::string ScratchFolder();

 private:
  Settings settings_;
  PlayerPolicy policy_;
  std::string scratch_;
  std::shared_ptr<const PrototypeLibrary> prototypes_;  // every session's engine builds from it
};

}  // namespace ringside
