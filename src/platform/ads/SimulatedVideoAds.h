#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/VideoAdsSdk.h"

namespace ringside {

// The video network's SDK over the simulated backend. The first Initialize loads the
// auto-load placements, and the SDK tries them again after a no-fill; a shown placement
// loads again by itself when `autoRefill`.
// Placements are named in the settings with their format; unknown ones are
// interstitial-like.
class SimulatedVideoAds : public videoads::Advertisement,
                          public std::enable_shared_from_this<SimulatedVideoAds> {
 public:
  struct Config {
    std::string defaultPlacement = "video";
    std::map<std::string, AdFormat> placements;
    std::vector<std::string> autoLoad;
    bool autoRefill = true;
  };
  SimulatedVideoAds(std::shared_ptr<AdSimulator> simulator, Config config);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady() override;
  bool IsReady(const std::string& placementId) override;
  void Load(const std::string& placementId) override;
  void Show() override;
  void Show(const videoads::ShowOptions& options) override;
  void Show(const std::string& placementId) override;
  void Show(const std::string& placementId, const videoads::ShowOptions& options) override;

 private:
  struct Placement {
    bool loading = false;
    bool ready = false;
    bool showing = false;
  };
  AdFormat FormatOf(const std::string& placementId) const;
  // First thing in every SDK call: a call set to fail throws, as the native bridge does.
  void Enter(std::string_view call) const;
  bool Ready(const std::string& placementId) const;
  bool AutoLoads(const std::string& placementId) const;
  void Refill(const std::string& placementId);  // a load of the SDK's own, recorded
  void StartLoad(const std::string& placementId);

  std::shared_ptr<AdSimulator> sim_;
  Config config_;
  bool initialized_ = false;
  std::map<std::string, Placement> placements_;
};

}  // namespace ringside
