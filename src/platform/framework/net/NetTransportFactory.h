#pragma once

#include <memory>
#include <string>

#include "platform/framework/net/NetTransport.h"

namespace ringside {

// Makes the transports of network play: one for each game hosted or joined.
class NetTransportFactory {
 public:
  virtual ~NetTransportFactory() = default;
  virtual std::unique_ptr<NetTransport> Make() = 0;
  // The address of this machine its transports are reached at; empty when unknown.
  virtual std::string LocalAddress() const { return {}; }
};

}  // namespace ringside
