#include "platform/ads/SimulatedIronSource.h"

namespace ringside {

namespace {
using ironsource::IronSourceError;
const IronSourceError kNoFill{509, "Load failed - No Fill"};
const IronSourceError kShowFailed{520, "Show failed - the ad could not be played"};
const IronSourceError kNotReady{509, "Show Fail - No ads to show"};
const ironsource::IronSourcePlacement kPlacement{"DefaultRewardedVideo", "Virtual Item", 1};
std::string_view PositionName(ironsource::IronSourceBannerPosition p) {
  return p == ironsource::IronSourceBannerPosition::TOP ? "TOP" : "BOTTOM";
}
}  // namespace

SimulatedIronSource::SimulatedIronSource(std::shared_ptr<AdSimulator> simulator,
                                         std::string advertiserId, std::string pluginVersion)
    : sim_(std::move(simulator)),
      advertiserId_(std::move(advertiserId)),
      pluginVersion_(std::move(pluginVersion)) {}

template <class F>
void SimulatedIronSource::Later(double seconds, F action) {
  sim_->After(seconds, [weak = weak_from_this(), action = std::move(action)]() mutable {
    if (auto self = weak.lock()) action(*self);
  });
}

void SimulatedIronSource::Record(std::string call) {
  sim_->backend().RecordCall(AdNetwork::Mediation, std::move(call));
}

void SimulatedIronSource::setClientSideCallbacks(bool on) {
  Record(on ? "setClientSideCallbacks(true)" : "setClientSideCallbacks(false)");
}

std::string SimulatedIronSource::getAdvertiserId() {
  Record("getAdvertiserId");
  return advertiserId_;
}

void SimulatedIronSource::validateIntegration() { Record("validateIntegration"); }

void SimulatedIronSource::init(const std::string& appKey) {
  // The key is a secret: only whether one was given is recorded.
  Record(appKey.empty() ? "init(no key)" : "init");
  if (initialized_) return;
  initialized_ = true;
  LoadRewardedByItself();
}

void SimulatedIronSource::onApplicationPause(bool paused) {
  Record(paused ? "onApplicationPause(true)" : "onApplicationPause(false)");
}

std::string SimulatedIronSource::pluginVersion() { return pluginVersion_; }

void SimulatedIronSource::loadBanner(const ironsource::IronSourceBannerSize& size,
                                     ironsource::IronSourceBannerPosition position) {
  Record("loadBanner(" + size.description + ", " + std::string(PositionName(position)) + ")");
  if (bannerLoading_) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Banner);
    return;
  }
  bannerLoading_ = true;
  sim_->Load(AdNetwork::Mediation, AdFormat::Banner, "banner",
             [weak = weak_from_this()](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->bannerLoading_ = false;
               if (filled) {
                 self->sim_->backend().CountShow(AdNetwork::Mediation, AdFormat::Banner);
                 self->events_.onBannerAdLoadedEvent.Fire();
               } else {
                 self->events_.onBannerAdLoadFailedEvent.Fire(kNoFill);
               }
             });
}

void SimulatedIronSource::displayBanner() { Record("displayBanner"); }
void SimulatedIronSource::hideBanner() { Record("hideBanner"); }
void SimulatedIronSource::destroyBanner() { Record("destroyBanner"); }

void SimulatedIronSource::loadInterstitial() {
  Record("loadInterstitial");
  if (interstitial_ != State::Idle) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Interstitial);
    return;
  }
  interstitial_ = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this()](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->interstitial_ = filled ? State::Ready : State::Idle;
               if (filled)
                 self->events_.onInterstitialAdReadyEvent.Fire();
               else
                 self->events_.onInterstitialAdLoadFailedEvent.Fire(kNoFill);
             });
}

bool SimulatedIronSource::isInterstitialReady() {
  return interstitial_ == State::Ready && !showing_;
}

void SimulatedIronSource::showInterstitial() {
  Record("showInterstitial");
  if (!isInterstitialReady()) {
    Later(0, [](SimulatedIronSource& s) {
      s.events_.onInterstitialAdShowFailedEvent.Fire(kNotReady);
    });
    return;
  }
  interstitial_ = State::Idle;
  showing_ = true;
  Later(0, [](SimulatedIronSource& s) { s.events_.onInterstitialAdOpenedEvent.Fire(); });
  sim_->Show(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this()](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->showing_ = false;
               if (action == ViewerAction::Fail)
                 self->events_.onInterstitialAdShowFailedEvent.Fire(kShowFailed);
               else
                 self->events_.onInterstitialAdShowSucceededEvent.Fire();
               self->events_.onInterstitialAdClosedEvent.Fire();
             });
}

void SimulatedIronSource::loadISDemandOnlyInterstitial(const std::string& instanceId) {
  Record("loadISDemandOnlyInterstitial(" + instanceId + ")");
  State& state = demandInterstitials_[instanceId];
  if (state != State::Idle) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Interstitial);
    return;
  }
  state = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this(), instanceId](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->demandInterstitials_[instanceId] = filled ? State::Ready : State::Idle;
               if (filled)
                 self->events_.onInterstitialAdReadyDemandOnlyEvent.Fire(instanceId);
               else
                 self->events_.onInterstitialAdLoadFailedDemandOnlyEvent.Fire(instanceId, kNoFill);
             });
}

bool SimulatedIronSource::isISDemandOnlyInterstitialReady(const std::string& instanceId) {
  auto it = demandInterstitials_.find(instanceId);
  return it != demandInterstitials_.end() && it->second == State::Ready && !showing_;
}

void SimulatedIronSource::showISDemandOnlyInterstitial(const std::string& instanceId) {
  Record("showISDemandOnlyInterstitial(" + instanceId + ")");
  if (!isISDemandOnlyInterstitialReady(instanceId)) {
    Later(0, [instanceId](SimulatedIronSource& s) {
      s.events_.onInterstitialAdShowFailedDemandOnlyEvent.Fire(instanceId, kNotReady);
    });
    return;
  }
  demandInterstitials_[instanceId] = State::Idle;
  showing_ = true;
  Later(0, [instanceId](SimulatedIronSource& s) {
    s.events_.onInterstitialAdOpenedDemandOnlyEvent.Fire(instanceId);
  });
  sim_->Show(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this(), instanceId](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->showing_ = false;
               if (action == ViewerAction::Fail)
                 self->events_.onInterstitialAdShowFailedDemandOnlyEvent.Fire(instanceId,
                                                                              kShowFailed);
               self->events_.onInterstitialAdClosedDemandOnlyEvent.Fire(instanceId);
             });
}

void SimulatedIronSource::LoadRewardedByItself() {
  if (rewarded_ != State::Idle) return;
  rewarded_ = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Rewarded, "rewarded",
             [weak = weak_from_this()](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->rewarded_ = filled ? State::Ready : State::Idle;
               self->events_.onRewardedVideoAvailabilityChangedEvent.Fire(filled);
               if (!filled)
                 self->Later(self->sim_->backend().MediationRetrySeconds(),
                             [](SimulatedIronSource& s) { s.LoadRewardedByItself(); });
             });
}

bool SimulatedIronSource::isRewardedVideoAvailable() {
  return rewarded_ == State::Ready && !showing_;
}

void SimulatedIronSource::showRewardedVideo() {
  Record("showRewardedVideo");
  if (!isRewardedVideoAvailable()) {
    Later(0, [](SimulatedIronSource& s) {
      s.events_.onRewardedVideoAdShowFailedEvent.Fire(kNotReady);
    });
    return;
  }
  rewarded_ = State::Idle;
  showing_ = true;
  Later(0, [](SimulatedIronSource& s) {
    s.events_.onRewardedVideoAvailabilityChangedEvent.Fire(false);
    s.events_.onRewardedVideoAdOpenedEvent.Fire();
    s.events_.onRewardedVideoAdStartedEvent.Fire();
  });
  sim_->Show(AdNetwork::Mediation, AdFormat::Rewarded, "rewarded",
             [weak = weak_from_this()](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->showing_ = false;
               auto& ev = self->events_;
               if (action == ViewerAction::Fail) {
                 ev.onRewardedVideoAdShowFailedEvent.Fire(kShowFailed);
               } else if (action == ViewerAction::Finish) {
                 ev.onRewardedVideoAdEndedEvent.Fire();
                 self->sim_->backend().CountReward(AdNetwork::Mediation, AdFormat::Rewarded);
                 bool afterClose = self->sim_->backend().RewardAfterClose();
                 if (!afterClose) ev.onRewardedVideoAdRewardedEvent.Fire(kPlacement);
                 ev.onRewardedVideoAdClosedEvent.Fire();
                 if (afterClose) ev.onRewardedVideoAdRewardedEvent.Fire(kPlacement);
               } else {
                 ev.onRewardedVideoAdClosedEvent.Fire();
               }
               self->LoadRewardedByItself();
             });
}

void SimulatedIronSource::loadISDemandOnlyRewardedVideo(const std::string& instanceId) {
  Record("loadISDemandOnlyRewardedVideo(" + instanceId + ")");
  State& state = demandRewarded_[instanceId];
  if (state != State::Idle) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Rewarded);
    return;
  }
  state = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Rewarded, "rewarded",
             [weak = weak_from_this(), instanceId](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->demandRewarded_[instanceId] = filled ? State::Ready : State::Idle;
               if (filled)
                 self->events_.onRewardedVideoAdLoadedDemandOnlyEvent.Fire(instanceId);
               else
                 self->events_.onRewardedVideoAdLoadFailedDemandOnlyEvent.Fire(instanceId, kNoFill);
             });
}

bool SimulatedIronSource::isISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) {
  auto it = demandRewarded_.find(instanceId);
  return it != demandRewarded_.end() && it->second == State::Ready && !showing_;
}

void SimulatedIronSource::showISDemandOnlyRewardedVideo(const std::string& instanceId) {
  Record("showISDemandOnlyRewardedVideo(" + instanceId + ")");
  if (!isISDemandOnlyRewardedVideoAvailable(instanceId)) {
    Later(0, [instanceId](SimulatedIronSource& s) {
      s.events_.onRewardedVideoAdShowFailedDemandOnlyEvent.Fire(instanceId, kNotReady);
    });
    return;
  }
  demandRewarded_[instanceId] = State::Idle;
  showing_ = true;
  Later(0, [instanceId](SimulatedIronSource& s) {
    s.events_.onRewardedVideoAdOpenedDemandOnlyEvent.Fire(instanceId);
  });
  sim_->Show(AdNetwork::Mediation, AdFormat::Rewarded, "rewarded",
             [weak = weak_from_this(), instanceId](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               self->showing_ = false;
               auto& ev = self->events_;
               if (action == ViewerAction::Fail) {
                 ev.onRewardedVideoAdShowFailedDemandOnlyEvent.Fire(instanceId, kShowFailed);
                 return;
               }
               bool rewarded = action == ViewerAction::Finish;
               if (rewarded)
                 self->sim_->backend().CountReward(AdNetwork::Mediation, AdFormat::Rewarded);
               bool afterClose = self->sim_->backend().RewardAfterClose();
               if (rewarded && !afterClose)
                 ev.onRewardedVideoAdRewardedDemandOnlyEvent.Fire(instanceId);
               ev.onRewardedVideoAdClosedDemandOnlyEvent.Fire(instanceId);
               if (rewarded && afterClose)
                 ev.onRewardedVideoAdRewardedDemandOnlyEvent.Fire(instanceId);
             });
}

}  // namespace ringside
