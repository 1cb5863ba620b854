// Installs the three ad SDK stand-ins over the simulated ad backend, and reports the
// backend's statistics when the application quits.
#include <filesystem>
#include <fstream>

#include "PlatformInstallers.h"
#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedIronSource.h"
#include "platform/ads/SimulatedVideoAds.h"
#include "platform/engine/Engine.h"

namespace ringside {
namespace {

SimulatedVideoAds::Config VideoConfig(const Settings& settings) {
  SimulatedVideoAds::Config config;
  config.defaultPlacement = settings.Get<std::string>("ads.video.defaultPlacement", "video");
  auto placements = settings.Get<std::map<std::string, std::string>>(
      "ads.video.placements", {{"video", "interstitial"},
                               {"rewardedVideo", "rewarded"},
                               {"interstitial", "interstitial"},
                               {"banner", "banner"}});
  for (const auto& [name, format] : placements)
    config.placements[name] = AdFormatNamed(format).value_or(AdFormat::Interstitial);
  config.autoLoad =
      settings.Get<std::vector<std::string>>("ads.video.autoLoad", {"video", "rewardedVideo"});
  config.autoRefill = settings.Get<bool>("ads.video.autoRefill", true);
  return config;
}

void WriteStats(const AdBackend& backend, const std::string& dataDir, Log& log) {
  if (!dataDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    std::filesystem::path path = std::filesystem::path(dataDir) / "ads_stats.json";
    std::ofstream out(path);
    out << backend.StatsJson().dump(2) << '\n';
    if (!out) log.Warning("ads: cannot write " + path.string());
  }
  for (const std::string& line : backend.StatsReport()) log.Info(line);
}

void InstallAds(InstallContext& context) {
  Engine& engine = context.engine;
  const Settings& settings = engine.settings();
  std::shared_ptr<AdBackend> backend = context.device.backends().Shared<AdBackend>();
  if (!backend) {
    backend = std::make_shared<AdBackend>(settings);
    context.device.backends().Provide<AdBackend>(backend);
  }
  auto simulator = std::make_shared<AdSimulator>(engine, backend);
  engine.services().Provide<AdSimulator>(simulator);
  engine.services().Provide<admob::MobileAds>(std::make_shared<SimulatedAdMob>(simulator));
  engine.services().Provide<ironsource::IronSource>(std::make_shared<SimulatedIronSource>(
      simulator, settings.Get<std::string>("ads.backend.advertiserId", "sim-advertiser-0001"),
      settings.Get<std::string>("ads.backend.pluginVersion", "7.2.1-sim")));
  engine.services().Provide<videoads::Advertisement>(
      std::make_shared<SimulatedVideoAds>(simulator, VideoConfig(settings)));
  engine.AddQuitListener([simulator, backend, dataDir = context.dataDir, &engine] {
    simulator->Shutdown();
    WriteStats(*backend, dataDir, engine.log());
  });
}

}  // namespace

RINGSIDE_PLATFORM_INSTALLER(40, ads, InstallAds)

}  // namespace ringside
