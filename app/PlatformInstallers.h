#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ringside {

class Engine;
class Device;

// What one platform piece needs to be set up for a run: it provides its services to
// the engine (web client, ad SDKs, remote services, fight framework parts).
struct InstallContext {
  Engine& engine;
  Device& device;
  std::string dataDir;
};

// Platform pieces register an installer here; the application runs them in order of
// `order` when it builds an engine, so adding a piece touches no shared file.
class PlatformInstallers {
 public:
  using Installer = std::function<void(InstallContext&)>;
  static bool Register(int order, std::string name, Installer installer);
  static void InstallAll(InstallContext& context);

 private:
  struct Entry {
    int order;
    std::string name;
    Installer installer;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace ringside

#define RINGSIDE_PLATFORM_INSTALLER(order, name, fn)              \
  namespace {                                                     \
  [[maybe_unused]] const bool ringside_installer_##name =         \
      ::ringside::PlatformInstallers::Register(order, #name, fn); \
  }
