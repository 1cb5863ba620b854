#pragma once

#include <memory>
#include <string>

#include "platform/framework/net/NetTransportFactory.h"

namespace ringside {

// What network play gets from the application: how to make its transports, and the data
// folder where it keeps replays and the diagnostics of a desync.
struct NetPlatform {
  std::shared_ptr<NetTransportFactory> transports;
  std::string dataDir;
};

}  // namespace ringside
