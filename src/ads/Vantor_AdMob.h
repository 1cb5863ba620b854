/*
 * Keeps one AdMob banner, one interstitial and one rewarded-video object with their ids and banner
 * layout behind static functions that return references, so callers read and replace the shared
 * state in place. Requests, shows and the ad event handlers work on that state without an
 * instance.
 */
#pragma once

#include <memory>
#include <string>

#include "ads/BannerTypes.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

// AdMob's banner, interstitial and rewarded video. All state and operations are
// class-wide (one set per engine thread), so the dispatcher needs no instance.
class Vantor_AdMob : public Component {
 public:
  static void Bind(TypeBuilder<Vantor_AdMob>& b);

  // Assigning through the returned reference swaps the ad for the whole engine thread; a copied
  // shared_ptr still holds the earlier object.
  static std::shared_ptr<admob::BannerView>& bannerView();
  static std::shared_ptr<admob::InterstitialAd>& interstitial();
  static std::shared_ptr<admob::RewardBasedVideoAd>& rewardedAds();
  static std::string& bannerID();
  static std::string& interstitialID();
  static std::string& rewarded_id();
  static std::string& appId();
  static BannerSize& bannerSize();
  static BannerPosition& bannerPosition();
  static admob::AdSize& adSize();
  static admob::AdPosition& adPosition();

  static admob::AdPosition ToAdPosition(BannerPosition position);
  static admob::AdSize ToAdSize(BannerSize size);

  // The one non-static function declared here, as the engine calls it on an attached component.
  void Start() override;

  static void RequestBanner();
  static bool IsInterstitialReady();
  static void RequestInterstitialAdmob();
  static void ShowInterstitial();
  static bool haveRewarded();
  static void LoadRewarded();
  static void ShowRewarded();
  static void RequestRewarded();
  static void HideBanner();
  static void DestroyBanner();

  // Static handlers need no live component, so an ad event that arrives late has no owner to
  // outlive.
  static void HandleAdLoaded();
  static void HandleAdFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
  static void HandleAdOpened();
  static void HandleAdClosed();
  static void HandleAdLeftApplication();
  static void HandleInterstitialLoaded();
  static void HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
  static void HandleInterstitialOpened();
  static void HandleInterstitialClosed();
  static void HandleInterstitialLeftApplication();
  static void HandleRewardBasedVideoLoaded();
  static void HandleRewardBasedVideoFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
  static void HandleRewardBasedVideoOpened();
  static void HandleRewardBasedVideoStarted();
  static void HandleRewardBasedVideoRewarded(const admob::Reward& reward);
  static void HandleRewardBasedVideoClosed();
  static void HandleRewardBasedVideoLeftApplication();

  // State held by the class does not go away with a component, so a new application start has to
  // clear it explicitly.
  static void ResetForApplicationStart();

 private:
  static void RequestInterstitial();
  static admob::AdRequest createAdRequest();
};

}  // namespace ringside
