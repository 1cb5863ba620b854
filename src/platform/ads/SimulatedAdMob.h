#pragma once

#include <memory>

#include "platform/ads/AdMobSdk.h"
#include "platform/ads/AdSimulator.h"

namespace ringside {

// AdMob over the simulated backend. Ad objects the game drops while they load or show
// stay alive until their last event, then go. Events come on a delivery thread when the
// backend's "admobEventThread" is on.
class SimulatedAdMob : public admob::MobileAds {
 public:
  explicit SimulatedAdMob(std::shared_ptr<AdSimulator> simulator);

  void Initialize(const std::string& appId) override;
  std::shared_ptr<admob::BannerView> CreateBannerView(const std::string& adUnitId,
                                                      admob::AdSize size,
                                                      admob::AdPosition position) override;
  std::shared_ptr<admob::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<admob::RewardBasedVideoAd> RewardBasedVideoAdInstance() override;

 private:
  std::shared_ptr<AdSimulator> simulator_;
  std::shared_ptr<admob::RewardBasedVideoAd> rewarded_;
};

}  // namespace ringside
