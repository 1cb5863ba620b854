/*
 * Keeps one value per thread in memory.
 */
#include "progress/GlobalConstant.h"

#include "platform/engine/StaticState.h"

namespace ringside {

int& GlobalConstant::watchVideo() {
  thread_local int value = 1;
  return value;
}

RINGSIDE_REGISTER_COMPONENT(GlobalConstant)

namespace {
// The variable exists only so that its initialiser registers the reset.
[[maybe_unused]] const bool resetWatchVideo =
    StaticState::OnApplicationStart([] { GlobalConstant::ResetForApplicationStart(); });
}

}  // namespace ringside
