#pragma once

#include <string_view>

#include "platform/engine/Engine.h"

namespace ringside {

// Every debug line of the mediation components starts with this prefix.
inline constexpr std::string_view kMediationLogPrefix = "Ringside-script: ";

inline void MediationLog(std::string_view text) {
  std::string line(kMediationLogPrefix);
  line += text;
  Engine::Current().log().Info(line);
}

}  // namespace ringside
