#pragma once

#include <string>

#include "platform/engine/Settings.h"

namespace ringside {

// The running application's own identifier (its package name), from the settings.
struct ApplicationInfo {
  static std::string Identifier(const Settings& settings) {
    return settings.Get<std::string>("applicationIdentifier", "");
  }
};

}  // namespace ringside
