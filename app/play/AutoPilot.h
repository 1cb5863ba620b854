#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/PlayerPolicy.h"
#include "sim/SessionResult.h"

namespace ringside {

class Application;

// The unattended player of `ringside play --auto`: one session of the policy's player (the
// simulator's driver, so `ringside simulate --sessions 1` with the same seed and policy
// gives the same figures), then what the data folder holds.
class AutoPilot {
 public:
  AutoPilot(Application& app, PlayerPolicy policy, std::uint64_t sessionSeed);

  // Starts the application, plays until the session ends or `maxSeconds` of game time
  // have passed, and quits; true when the session got through.
  bool Run(double maxSeconds);
  // What it did, one line per step ("battle 1: Level 1, won after 41 s").
  const std::vector<std::string>& Steps() const { return result_.steps; }
  const SessionResult& Result() const { return result_; }

 private:
  Application& app_;
  PlayerPolicy policy_;
  std::uint64_t seed_;
  SessionResult result_;
};

}  // namespace ringside
