/*
 * Declares the calls a game makes on the ironSource agent and the event lists that carry the
 * outcomes. The load and show calls return nothing: whether an ad loaded, opened, failed or earned
 * a reward is learnt from IronSourceEvents. Handlers should therefore be added before the first
 * call whose result matters. Plain calls work on one ad per format, while the DemandOnly calls
 * name an instance, and their events hand that id back.
 */
#pragma once

#include <string>

#include "platform/ads/AdEvent.h"

// The ironSource mediation SDK as the game uses it: the agent, its configuration and
// the static event lists. Rewarded videos are kept available by the SDK itself.
namespace ringside::ironsource {

// Handlers receive this by const reference, so one that needs the error after it returns must copy
// it.
struct IronSourceError {
  int code = 0;
  std::string description;
  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
};

// What a rewarded video pays out. It is built by position as name, reward, amount, so the field
// order must stay as it is.
struct IronSourcePlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
  const std::string& getPlacementName() const { return placementName; }
  const std::string& getRewardName() const { return rewardName; }
  int getRewardAmount() const { return rewardAmount; }
};

// Numbered from 1, so a zero value names no position.
enum class IronSourceBannerPosition { TOP = 1, BOTTOM = 2 };

// The factories fill the fields by position: BANNER is 320 wide and 50 high. Swapping width and
// height here would silently turn each size round.
struct IronSourceBannerSize {
  std::string description;
  int width = 0;
  int height = 0;
  static IronSourceBannerSize BANNER() { return {"BANNER", 320, 50}; }
  static IronSourceBannerSize LARGE() { return {"LARGE", 320, 90}; }
  static IronSourceBannerSize RECTANGLE() { return {"RECTANGLE", 300, 250}; }
  // Zero by zero means there is no fixed size to read from this value, so layout code must not
  // divide by it or reserve space from it.
  static IronSourceBannerSize SMART() { return {"SMART", 0, 0}; }
};

class IronSourceConfig {
 public:
  virtual ~IronSourceConfig() = default;
  virtual void setClientSideCallbacks(bool on) = 0;
};

class IronSourceAgent {
 public:
  virtual ~IronSourceAgent() = default;
  virtual std::string getAdvertiserId() = 0;
  virtual void validateIntegration() = 0;
  virtual void init(const std::string& appKey) = 0;
  virtual void onApplicationPause(bool paused) = 0;
  virtual std::string pluginVersion() = 0;

  // Success or failure comes through onBannerAdLoadedEvent or onBannerAdLoadFailedEvent.
  virtual void loadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  // The usual order is load, wait for the ready event or poll isInterstitialReady, then show.
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial() = 0;
  // Demand-only ads are loaded and shown per instance id, so several can be held ready side by
  // side.
  virtual void loadISDemandOnlyInterstitial(const std::string& instanceId) = 0;
  virtual bool isISDemandOnlyInterstitialReady(const std::string& instanceId) = 0;
  virtual void showISDemandOnlyInterstitial(const std::string& instanceId) = 0;

  // There is no plain load call for rewarded videos, so the game can only ask or listen for
  // availability. The demand-only calls below do need an explicit load.
  virtual bool isRewardedVideoAvailable() = 0;
  virtual void showRewardedVideo() = 0;
  virtual void loadISDemandOnlyRewardedVideo(const std::string& instanceId) = 0;
  virtual bool isISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) = 0;
  virtual void showISDemandOnlyRewardedVideo(const std::string& instanceId) = 0;
};

// The SDK's static event lists (one set per engine). Add handlers with their owner.
struct IronSourceEvents {
  AdEvent<> onBannerAdLoadedEvent;
  AdEvent<const IronSourceError&> onBannerAdLoadFailedEvent;
  AdEvent<> onBannerAdClickedEvent;
  AdEvent<> onBannerAdScreenPresentedEvent;
  AdEvent<> onBannerAdScreenDismissedEvent;
  AdEvent<> onBannerAdLeftApplicationEvent;

  AdEvent<> onInterstitialAdReadyEvent;
  AdEvent<const IronSourceError&> onInterstitialAdLoadFailedEvent;
  AdEvent<> onInterstitialAdShowSucceededEvent;
  AdEvent<const IronSourceError&> onInterstitialAdShowFailedEvent;
  AdEvent<> onInterstitialAdClickedEvent;
  AdEvent<> onInterstitialAdOpenedEvent;
  AdEvent<> onInterstitialAdClosedEvent;
  // Demand-only lists pass the instance id first, and the failure lists add the error after it.
  // Code that takes pointers to these members depends on those two shapes.
  AdEvent<const std::string&> onInterstitialAdReadyDemandOnlyEvent;
  AdEvent<const std::string&, const IronSourceError&> onInterstitialAdLoadFailedDemandOnlyEvent;
  AdEvent<const std::string&, const IronSourceError&> onInterstitialAdShowFailedDemandOnlyEvent;
  AdEvent<const std::string&> onInterstitialAdClickedDemandOnlyEvent;
  AdEvent<const std::string&> onInterstitialAdOpenedDemandOnlyEvent;
  AdEvent<const std::string&> onInterstitialAdClosedDemandOnlyEvent;
  AdEvent<> onInterstitialAdRewardedEvent;

  AdEvent<> onRewardedVideoAdOpenedEvent;
  AdEvent<> onRewardedVideoAdClosedEvent;
  // Carries the new availability. The same value may arrive twice in a row, for example false
  // after each load that finds no ad, so handlers should not treat it as a toggle.
  AdEvent<bool> onRewardedVideoAvailabilityChangedEvent;
  AdEvent<> onRewardedVideoAdStartedEvent;
  // Marks the end of playback and not the payout. Grant the reward from
  // onRewardedVideoAdRewardedEvent.
  AdEvent<> onRewardedVideoAdEndedEvent;
  AdEvent<const IronSourcePlacement&> onRewardedVideoAdRewardedEvent;
  AdEvent<const IronSourceError&> onRewardedVideoAdShowFailedEvent;
  AdEvent<const IronSourcePlacement&> onRewardedVideoAdClickedEvent;
  AdEvent<const std::string&> onRewardedVideoAdOpenedDemandOnlyEvent;
  AdEvent<const std::string&> onRewardedVideoAdClosedDemandOnlyEvent;
  AdEvent<const std::string&> onRewardedVideoAdLoadedDemandOnlyEvent;
  AdEvent<const std::string&> onRewardedVideoAdRewardedDemandOnlyEvent;
  AdEvent<const std::string&, const IronSourceError&> onRewardedVideoAdShowFailedDemandOnlyEvent;
  AdEvent<const std::string&> onRewardedVideoAdClickedDemandOnlyEvent;
  AdEvent<const std::string&, const IronSourceError&> onRewardedVideoAdLoadFailedDemandOnlyEvent;
};

// The SDK's entry points (the engine's service).
class IronSource {
 public:
  // Agent, configuration and events are handed out by reference and stay owned by this object.
  virtual ~IronSource() = default;
  virtual IronSourceAgent& Agent() = 0;
  virtual IronSourceConfig& configuration() = 0;
  virtual IronSourceEvents& events() = 0;
};

}  // namespace ringside::ironsource
