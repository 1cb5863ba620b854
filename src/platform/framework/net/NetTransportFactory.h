#pragma once

#include <memory>

#include "platform/framework/net/NetTransport.h"

namespace ringside {

// Makes the transports of network play: one for each game hosted or joined.
class NetTransportFactory {
 public:
  virtual ~NetTransportFactory() = default;
  virtual std::unique_ptr<NetTransport> Make() = 0;
};

}  // namespace ringside
