/*
 * Declares a component that asks the mediation agent to load and show interstitials, and the
 * handlers that receive the resulting events. The demand-only calls share one fixed instance id,
 * while the regular calls need none. A handler can be reached only after Start has attached it.
 */
#pragma once

#include <string>

#include "platform/ads/IronSourceSdk.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

// Loads and shows mediation interstitials (also demand-only ones) and logs their events.
class ShowInterstitialIronSourceScript : public Component {
 public:
  static void Bind(TypeBuilder<ShowInterstitialIronSourceScript>& b);
  // Kept as text because instance ids also arrive in the handlers as std::string. Loading and
  // showing must use the same value to address the same instance.
  static constexpr const char* INTERSTITIAL_INSTANCE_ID = "0";

  void Start() override;  // attaches the handlers

  void Initialize();
  void LoadIronSourceInterstitial();
  // Also false when there is no mediation agent, so a caller needs no separate check for one.
  bool IsIronSourceInterstitialAvailable();
  void ShowIronSourceInterstitial();
  void LoadDemandOnlyInterstitial();
  void ShowDemandOnlyInterstitial();

  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const ironsource::IronSourceError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const ironsource::IronSourceError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                               const ironsource::IronSourceError& error);
  void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                               const ironsource::IronSourceError& error);
  void InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId);
  void InterstitialAdRewardedEvent();
};

}  // namespace ringside
