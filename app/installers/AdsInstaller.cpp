// Installs the three ad SDK stand-ins over the simulated ad backend, and reports the
// backend's statistics when the application quits.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "PlatformInstallers.h"
#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedIronSource.h"
#include "platform/ads/SimulatedVideoAds.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "report/AdStatsFile.h"
#include "report/ReportError.h"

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

// ads_stats.json holds every session played on the data folder: what it held when this
// run began, plus what the backend counted since (the backend survives a restart, so
// what it had counted before is not this run's).
class StatsKeeper {
 public:
  StatsKeeper(const AdBackend& backend, std::string dataDir, Log& log)
      : dataDir_(std::move(dataDir)), before_(AdStatsFile::FromBackend(backend)) {
    if (dataDir_.empty()) return;
    const std::string path = Path();
    AtomicFile::RemoveStale(path);
    try {
      if (auto stored = AdStatsFile::ReadFile(path)) base_ = *stored;
    } catch (const ReportError& e) {
      // Kept for a look, and counting starts again.
      const std::string aside = path + ".unreadable";
      std::error_code ec;
      std::filesystem::rename(path, aside, ec);
      log.Warning("ads: " + std::string(e.what()) + "; moved to " + aside +
                  ", statistics start again");
    }
  }

  void Write(const AdBackend& backend, double playSeconds, Log& log) const {
    if (dataDir_.empty()) return;
    AdStatsFile all = base_;
    AdStatsFile session = AdStatsFile::FromBackend(backend).Minus(before_);
    session.sessions = 1;
    session.playMs = std::llround(playSeconds * 1000);
    all.Add(session);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (std::string error = all.Write(Path()); !error.empty()) log.Warning("ads: " + error);
  }

 private:
  std::string Path() const { return (std::filesystem::path(dataDir_) / "ads_stats.json").string(); }

  std::string dataDir_;
  AdStatsFile before_;
  AdStatsFile base_;
};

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
  auto keeper = std::make_shared<StatsKeeper>(*backend, context.dataDir, engine.log());
  // Written when the application goes to the background too: a phone may end it there.
  engine.AddPauseListener([keeper, backend, &engine](bool paused) {
    if (paused) keeper->Write(*backend, engine.unscaledTime(), engine.log());
  });
  engine.AddQuitListener([simulator, backend, keeper, &engine] {
    simulator->Shutdown();
    keeper->Write(*backend, engine.unscaledTime(), engine.log());
    for (const std::string& line : backend->StatsReport()) engine.log().Info(line);
  });
}

}  // namespace

RINGSIDE_PLATFORM_INSTALLER(40, ads, InstallAds)

}  // namespace ringside
