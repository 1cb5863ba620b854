/*
 * Runs one unattended session through the simulator's driver and keeps its result; an empty error
 * text in it counts as success.
 */
#include "play/AutoPilot.h"

#include "Application.h"
#include "sim/EconomySimulator.h"

namespace ringside {

AutoPilot::AutoPilot(Application& app, PlayerPolicy policy, std::uint64_t sessionSeed)
    : app_(app), policy_(std::move(policy)), seed_(sessionSeed) {}

bool AutoPilot::Run(double maxSeconds) {
  result_ = EconomySimulator::PlaySession(app_, policy_, seed_, maxSeconds);
  return result_.error.empty();
}

}  // namespace ringside
