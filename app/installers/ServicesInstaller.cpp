// Installs the remote services: the app object with its dependency check, the remote
// configuration client and the analytics service, all over the device's simulated backend.
#include <filesystem>

#include "Application.h"
#include "PlatformInstallers.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/CompletionThread.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceApp.h"
#include "platform/services/ServicesBackend.h"

namespace ringside {
namespace {

// Joins with the path operator, so a plain name lands in the data folder ("a.json" in "/data"
// gives "/data/a.json"), while an absolute name replaces the folder altogether.
std::string InDataDir(const std::string& dataDir, const std::string& file) {
  return (std::filesystem::path(dataDir) / file).string();
}

RemoteConfigOptions RemoteOptions(const Settings& settings, const std::string& dataDir) {
  RemoteConfigOptions options;
  std::string source =
      settings.Get<std::string>("services.remoteConfig.source", "file:remote_config.json");
  // Only a "file:" source is rewritten; one of another form passes through as configured. A
  // relative path is taken from the content folder, not the working directory: with content in
  // "/game/content", "file:../remote.json" becomes "file:/game/remote.json". An absolute path is
  // only normalised.
  if (source.rfind("file:", 0) == 0) {
    std::filesystem::path path = source.substr(5);
    if (path.is_relative()) path = std::filesystem::path(Application::ContentDir(settings)) / path;
    source = "file:" + path.lexically_normal().string();
  }
  options.source = source;
  options.cachePath = InDataDir(
      dataDir,
      settings.Get<std::string>("services.remoteConfig.cacheFile", "remote_config_cache.json"));
  options.defaultCacheExpirySeconds =
      settings.Get<double>("services.remoteConfig.cacheExpirySeconds", 43200.0);
  options.throttleWindowSeconds =
      settings.Get<double>("services.remoteConfig.throttleWindowSeconds", 3600.0);
  options.throttleCount = settings.Get<int>("services.remoteConfig.throttleCount", 5);
  options.httpTimeoutSeconds =
      settings.Get<double>("services.remoteConfig.httpTimeoutSeconds", 10.0);
  // Unless configured, the limit is 1 << 20 = 1048576 bytes.
  options.maxBytes = settings.Get<std::size_t>("services.remoteConfig.maxBytes", 1 << 20);
  return options;
}

void InstallServices(InstallContext& context) {
  Engine& engine = context.engine;
  const Settings& settings = engine.settings();
  // One backend serves both the app object and the remote configuration client below.
  auto backend = ServicesBackend::For(context.device, settings);
  auto onError = [&engine](const std::string& text) { engine.log().Error(text); };
  auto realNow = [&engine] { return engine.unscaledTime(); };

  // Pumped at the start of the frames that follow a request (see CompletionThread).
  bool synchronised = settings.Get<bool>("services.synchronizeCompletions", true);
  // The callback needs the very object whose constructor receives it, so it reads the pointer from
  // this shared box, filled right after construction. The pointer is weak because a shared one
  // would make the object own itself and never be freed. A posted pump that runs after the object
  // is gone finds null and does nothing.
  auto self = std::make_shared<std::weak_ptr<CompletionThread>>();
  auto completions = std::make_shared<CompletionThread>([&engine, self, synchronised] {
    engine.Post([&engine, self, synchronised] {
      if (auto thread = self->lock()) thread->Pump(engine.unscaledTime(), synchronised);
    });
  });
  *self = completions;

  auto app = std::make_shared<ServiceApp>(completions, backend, realNow);
  RemoteConfigOptions remoteOptions = RemoteOptions(settings, context.dataDir);
  // Binds the device itself, not the install context, and asks it at each call, so a connection
  // lost or regained later is seen.
  remoteOptions.reachable = [&device = context.device] { return device.IsOnline(); };
  auto remote = std::make_shared<RemoteConfig>(std::move(remoteOptions), completions, backend,
                                               realNow, onError);
  // The time and frame number come through a callback, read whenever it is called rather than
  // fixed at installation.
  auto analytics = std::make_shared<Analytics>(
      InDataDir(context.dataDir,
                settings.Get<std::string>("services.analytics.file", "analytics.jsonl")),
      [&engine] {
        return Analytics::Moment{engine.time(), engine.frameCount()};
      },
      onError);

  engine.services().Provide<ServiceApp>(app);
  engine.services().Provide<RemoteConfig>(remote);
  engine.services().Provide<Analytics>(analytics);
  // The listener shares ownership, so the analytics object lives as long as the engine keeps it.
  // Resuming writes nothing.
  engine.AddPauseListener([analytics](bool paused) {
    if (paused) analytics->Flush();
  });
  // Events of the last moments are written before the application ends; completions
  // still waiting are dropped with it.
  engine.AddQuitListener([analytics, completions] {
    analytics->Flush();
    completions->Stop();
  });
}

}  // namespace

RINGSIDE_PLATFORM_INSTALLER(40, services, InstallServices)

}  // namespace ringside
