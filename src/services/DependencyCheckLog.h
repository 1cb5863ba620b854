#pragma once

#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/DependencyStatus.h"

namespace ringside {

// The line both start-up checks write for a status other than Available.
inline void LogUnresolvedDependencies(Log& log, DependencyStatus status) {
  log.Error("Could not resolve all Firebase dependencies: " +
            std::string(DependencyStatusName(status)));
}

}  // namespace ringside
