// Installs network play's platform side: the transports (ENet, unless the device brings
// its own, as a script's simulated network does) and the data folder for replays and
// desync reports.
#include <memory>

#include "PlatformInstallers.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/framework/net/EnetTransport.h"
#include "platform/framework/net/LocalAddress.h"
#include "platform/framework/net/NetPlatform.h"

namespace ringside {
namespace {

class EnetTransports : public NetTransportFactory {
 public:
  std::unique_ptr<NetTransport> Make() override { return std::make_unique<EnetTransport>(); }
  std::string LocalAddress() const override { return LocalAddress::Find(); }
};

void InstallNet(InstallContext& context) {
  auto platform = std::make_shared<NetPlatform>();
  platform->transports = context.device.backends().Shared<NetTransportFactory>();
  if (!platform->transports) platform->transports = std::make_shared<EnetTransports>();
  platform->dataDir = context.dataDir;
  context.engine.services().Provide<NetPlatform>(platform);
}

}  // namespace

RINGSIDE_PLATFORM_INSTALLER(310, net, InstallNet)

}  // namespace ringside
