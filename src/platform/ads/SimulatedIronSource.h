#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/IronSourceSdk.h"

namespace ringside {

// The mediation SDK over the simulated backend. Events come on the main thread (the
// game turns client-side callbacks on). After init the SDK keeps a rewarded video
// available by itself, retrying after a no-fill.
class SimulatedIronSource : public ironsource::IronSource,
                            public ironsource::IronSourceAgent,
                            public ironsource::IronSourceConfig,
                            public std::enable_shared_from_this<SimulatedIronSource> {
 public:
  SimulatedIronSource(std::shared_ptr<AdSimulator> simulator, std::string advertiserId,
                      std::string pluginVersion);

  ironsource::IronSourceAgent& Agent() override { return *this; }
  ironsource::IronSourceConfig& configuration() override { return *this; }
  ironsource::IronSourceEvents& events() override { return events_; }

  void setClientSideCallbacks(bool on) override;

  std::string getAdvertiserId() override;
  void validateIntegration() override;
  void init(const std::string& appKey) override;
  void onApplicationPause(bool paused) override;
  std::string pluginVersion() override;

  void loadBanner(const ironsource::IronSourceBannerSize& size,
                  ironsource::IronSourceBannerPosition position) override;
  void displayBanner() override;
  void hideBanner() override;
  void destroyBanner() override;

  void loadInterstitial() override;
  bool isInterstitialReady() override;
  void showInterstitial() override;
  void loadISDemandOnlyInterstitial(const std::string& instanceId) override;
  bool isISDemandOnlyInterstitialReady(const std::string& instanceId) override;
  void showISDemandOnlyInterstitial(const std::string& instanceId) override;

  bool isRewardedVideoAvailable() override;
  void showRewardedVideo() override;
  void loadISDemandOnlyRewardedVideo(const std::string& instanceId) override;
  bool isISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) override;
  void showISDemandOnlyRewardedVideo(const std::string& instanceId) override;

 private:
  enum class State { Idle, Loading, Ready };
  enum class Banner { None, Shown, Hidden };
  void Record(std::string call);
  // First thing in every SDK call: a call set to fail throws, as the native bridge does.
  void Enter(std::string_view call) const;
  bool InterstitialReady() const;
  bool RewardedReady() const;
  bool DemandOnlyReady(const std::map<std::string, State>& states,
                       const std::string& instanceId) const;
  ironsource::IronSourcePlacement Placement() const;  // with the backend's reward
  // A demand-only instance's load: one at a time, its loaded or failed event at the end.
  void LoadDemandOnly(std::map<std::string, State> SimulatedIronSource::*states, AdFormat format,
                      const std::string& instanceId,
                      AdEvent<const std::string&> ironsource::IronSourceEvents::*loaded,
                      AdEvent<const std::string&, const ironsource::IronSourceError&>
                          ironsource::IronSourceEvents::*failed);
  bool BannerTapped(ViewerAction action);
  // Runs on the main thread later, while this SDK lives.
  template <class F>
  void Later(double seconds, F action);
  void LoadRewardedByItself();

  std::shared_ptr<AdSimulator> sim_;
  ironsource::IronSourceEvents events_;
  std::string advertiserId_;
  std::string pluginVersion_;
  bool initialized_ = false;
  State interstitial_ = State::Idle;
  State rewarded_ = State::Idle;
  bool showing_ = false;
  bool bannerLoading_ = false;
  Banner banner_ = Banner::None;
  std::map<std::string, State> demandInterstitials_;
  std::map<std::string, State> demandRewarded_;
};

}  // namespace ringside
