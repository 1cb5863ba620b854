#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdEvent.h"

// The AdMob SDK as the game uses it: initialise, banner views, interstitials, the single
// shared rewarded-video object and the request builder. Events may arrive on the SDK's
// own thread (see AdMob's documentation: hand them to the main thread).
namespace ringside::admob {

// The SDK's numbering: Top 0, Bottom 1.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
// The SDK's predefined sizes.
enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

struct AdRequest {
  std::vector<std::string> testDevices;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string deviceId) {
    request_.testDevices.push_back(std::move(deviceId));
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// The events every ad object of the SDK gives.
struct AdEvents {
  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class BannerView : public AdEvents {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd : public AdEvents {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  // True only when Show will display an ad.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// One per SDK: every load and show goes through the same object.
class RewardBasedVideoAd : public AdEvents {
 public:
  virtual ~RewardBasedVideoAd() = default;
  AdEvent<> OnAdStarted;
  AdEvent<const Reward&> OnAdRewarded;  // once per video watched far enough

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// The SDK's entry points (the engine's service).
class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAdInstance() = 0;
};

}  // namespace ringside::admob
