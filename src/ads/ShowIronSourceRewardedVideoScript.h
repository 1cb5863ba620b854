/*
 * Declares a component that shows rewarded videos through the mediation agent and receives their
 * events. Regular and demand-only videos have separate handlers, and the demand-only calls name
 * the fixed instance below. Start has to run before a video is shown, since it attaches the
 * handler through which the reward is granted.
 */
#pragma once

#include <string>

#include "platform/ads/IronSourceSdk.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

// Shows mediation rewarded videos (also demand-only ones); the regular rewarded event
// runs the reward grant.
class ShowIronSourceRewardedVideoScript : public Component {
 public:
  static void Bind(TypeBuilder<ShowIronSourceRewardedVideoScript>& b);
  // Loading, testing and showing a demand-only video must agree on this id. It is text, like the
  // ids that come back in the events.
  static constexpr const char* REWARDED_INSTANCE_ID = "0";

  void Start() override;  // attaches the handlers

  void ShowIronSourceRewardedVideo();
  void LoadDemandOnlyRewardedVideo();
  void ShowDemandOnlyRewardedVideo();

  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  // Touches the scene, so it is to be called on the main thread; Start arranges this for the SDK's
  // event.
  void RewardedVideoAdRewardedEvent(const ironsource::IronSourcePlacement& placement);
  void RewardedVideoAdShowFailedEvent(const ironsource::IronSourceError& error);
  void RewardedVideoAdClickedEvent(const ironsource::IronSourcePlacement& placement);
  void RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                const ironsource::IronSourceError& error);
  void RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId);
  void RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                const ironsource::IronSourceError& error);
};

}  // namespace ringside
