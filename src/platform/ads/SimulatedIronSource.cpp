/*
 * Turns the mediation SDK's calls into backend records, small state changes and events fired
 * later. A load moves a slot from Idle to Loading and then to Ready, or back to Idle on a no-fill;
 * a show takes a Ready slot back to Idle. The interstitial, the rewarded video and the demand-only
 * instances share showing_, so while one full-screen ad is up the others report not ready. The
 * simulator's callbacks hold only a weak pointer to this object, so it must be owned by a
 * shared_ptr, or loads and shows would never report back.
 */
#include "platform/ads/SimulatedIronSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ads/AdEnding.h"

namespace ringside {

namespace {
using ironsource::IronSourceError;
const IronSourceError kNoFill{509, "Load failed - No Fill"};
const IronSourceError kShowFailed{520, "Show failed - the ad could not be played"};
const IronSourceError kNotReady{509, "Show Fail - No ads to show"};
constexpr const char* kPlacementName = "DefaultRewardedVideo";
std::string_view PositionName(ironsource::IronSourceBannerPosition p) {
  return p == ironsource::IronSourceBannerPosition::TOP ? "TOP" : "BOTTOM";
}

// The mediation SDK's banner: across the top or the bottom, centred; a smart banner
// takes the screen's width.
BannerOnScreen Placed(const ironsource::IronSourceBannerSize& size,
                      ironsource::IronSourceBannerPosition position) {
  BannerOnScreen banner;
  banner.network = AdNetwork::Mediation;
  banner.edge = position == ironsource::IronSourceBannerPosition::TOP
                    ? BannerOnScreen::Edge::Top
                    : BannerOnScreen::Edge::Bottom;
  // One non-positive side is enough: 320 by 0 becomes width 0 and height 50, and the 320 is
  // dropped.
  const bool smart = size.width <= 0 || size.height <= 0;
  banner.widthDp = smart ? 0 : size.width;
  banner.heightDp = smart ? 50 : size.height;
  static constexpr std::string_view kNames[] = {"BANNER", "LARGE", "RECTANGLE", "SMART"};
  banner.size = "custom";
  for (std::string_view name : kNames)
    if (size.description == name) banner.size = name;
  return banner;
}
}  // namespace

// Starts no load: weak_from_this() is still empty during construction, so the callback of a load
// begun here would find no object and do nothing.
SimulatedIronSource::SimulatedIronSource(std::shared_ptr<AdSimulator> simulator,
                                         std::string advertiserId, std::string pluginVersion)
    : sim_(std::move(simulator)),
      advertiserId_(std::move(advertiserId)),
      pluginVersion_(std::move(pluginVersion)) {}

template <class F>
void SimulatedIronSource::Later(double seconds, F action) {
  // The action gets the object as an argument rather than capturing it, so a waiting action does
  // not keep the SDK alive. The lock then holds it until the action returns, even if a handler
  // drops the last other reference.
  sim_->After(seconds, [weak = weak_from_this(), action = std::move(action)]() mutable {
    if (auto self = weak.lock()) action(*self);
  });
}

void SimulatedIronSource::Record(std::string call) {
  sim_->backend().RecordCall(AdNetwork::Mediation, std::move(call));
}

// Runs before Record and before state changes, so a call that throws is neither recorded nor half
// done.
void SimulatedIronSource::Enter(std::string_view call) const {
  sim_->backend().ThrowIfFailing(AdNetwork::Mediation, call);
}

ironsource::IronSourcePlacement SimulatedIronSource::Placement() const {
  RewardItem reward = sim_->backend().Reward(AdNetwork::Mediation);
  using Limits = std::numeric_limits<int>;
  // Clamping leaves NaN as it is, and converting NaN or an out-of-range double to int is
  // undefined. So NaN becomes 0, 1e12 becomes the largest int, and 2.7 is cut to 2.
  const double amount = std::isnan(reward.amount) ? 0 : reward.amount;
  return {kPlacementName, reward.item,
          static_cast<int>(std::clamp<double>(amount, Limits::min(), Limits::max()))};
}

void SimulatedIronSource::setClientSideCallbacks(bool on) {
  Enter("setClientSideCallbacks");
  Record(on ? "setClientSideCallbacks(true)" : "setClientSideCallbacks(false)");
}

std::string SimulatedIronSource::getAdvertiserId() {
  Enter("getAdvertiserId");
  Record("getAdvertiserId");
  return advertiserId_;
}

void SimulatedIronSource::validateIntegration() {
  Enter("validateIntegration");
  Record("validateIntegration");
}

void SimulatedIronSource::init(const std::string& appKey) {
  Enter("init");
  // The key is a secret: only whether one was given is recorded.
  Record(appKey.empty() ? "init(no key)" : "init");
  // A second init is recorded but must not start loading again; the load cycle begun by the first
  // keeps itself going.
  if (initialized_) return;
  initialized_ = true;
  LoadRewardedByItself();
}

void SimulatedIronSource::onApplicationPause(bool paused) {
  Enter("onApplicationPause");
  Record(paused ? "onApplicationPause(true)" : "onApplicationPause(false)");
}

std::string SimulatedIronSource::pluginVersion() {
  Enter("pluginVersion");
  return pluginVersion_;
}

void SimulatedIronSource::loadBanner(const ironsource::IronSourceBannerSize& size,
                                     ironsource::IronSourceBannerPosition position) {
  Enter("loadBanner");
  Record("loadBanner(" + size.description + ", " + std::string(PositionName(position)) + ")");
  // One banner load runs at a time. A second request is counted but its size and position are
  // dropped, and the event of the first load is the only one that comes.
  if (bannerLoading_) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Banner);
    return;
  }
  bannerLoading_ = true;
  sim_->Load(AdNetwork::Mediation, AdFormat::Banner, "banner",
             [weak = weak_from_this(), look = Placed(size, position)](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               // Cleared before the events fire, so a handler can call loadBanner again at once.
               self->bannerLoading_ = false;
               if (filled) {
                 self->sim_->backend().CountShow(AdNetwork::Mediation, AdFormat::Banner);
                 // A filled banner is on screen without a displayBanner call, and is so before the
                 // loaded event fires.
                 self->banner_ = Banner::Shown;
                 // Both callbacks hold the weak pointer, not self, so a banner on screen does not
                 // keep the SDK alive. The first says whether the banner still shows; the second
                 // passes a tap on and says whether it was taken.
                 self->sim_->ShowingBanner(
                     look,
                     [weak] {
                       auto sdk = weak.lock();
                       return sdk && sdk->banner_ == Banner::Shown;
                     },
                     [weak](ViewerAction action) {
                       auto sdk = weak.lock();
                       return sdk && sdk->BannerTapped(action);
                     });
                 self->events_.onBannerAdLoadedEvent.Fire();
               } else {
                 self->events_.onBannerAdLoadFailedEvent.Fire(kNoFill);
               }
             });
}

void SimulatedIronSource::displayBanner() {
  Enter("displayBanner");
  Record("displayBanner");
  // Only undoes hideBanner: before a fill or after destroyBanner there is nothing to bring back,
  // and a new load is needed.
  if (banner_ == Banner::Hidden) banner_ = Banner::Shown;
}

void SimulatedIronSource::hideBanner() {
  Enter("hideBanner");
  Record("hideBanner");
  if (banner_ == Banner::Shown) banner_ = Banner::Hidden;
}

void SimulatedIronSource::destroyBanner() {
  Enter("destroyBanner");
  Record("destroyBanner");
  banner_ = Banner::None;
}

// The ad's page opens over the app (the viewer may leave for the advertiser) and is
// dismissed when the viewer comes back.
bool SimulatedIronSource::BannerTapped(ViewerAction action) {
  // A hidden or destroyed banner takes no tap: no click is counted and no event is sent.
  if (banner_ != Banner::Shown) return false;
  sim_->backend().CountClick(AdNetwork::Mediation, AdFormat::Banner);
  const bool leave = action == ViewerAction::Leave;
  Later(0, [leave](SimulatedIronSource& s) {
    s.events_.onBannerAdClickedEvent.Fire();
    s.events_.onBannerAdScreenPresentedEvent.Fire();
    if (leave) s.events_.onBannerAdLeftApplicationEvent.Fire();
  });
  // Does not look at banner_ again, so a page that was presented is also dismissed when the game
  // hides or destroys the banner meanwhile.
  Later(sim_->backend().ShowSeconds(),
        [](SimulatedIronSource& s) { s.events_.onBannerAdScreenDismissedEvent.Fire(); });
  return true;
}

void SimulatedIronSource::loadInterstitial() {
  Enter("loadInterstitial");
  Record("loadInterstitial");
  // A load in progress or an ad already waiting is kept: the request is counted, but no event
  // answers it.
  if (interstitial_ != State::Idle) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, AdFormat::Interstitial);
    return;
  }
  interstitial_ = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this()](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               // Set before the events, so a ready handler can show the ad and a failed handler
               // can start another load.
               self->interstitial_ = filled ? State::Ready : State::Idle;
               if (filled)
                 self->events_.onInterstitialAdReadyEvent.Fire();
               else
                 self->events_.onInterstitialAdLoadFailedEvent.Fire(kNoFill);
             });
}

bool SimulatedIronSource::isInterstitialReady() {
  Enter("isInterstitialReady");
  return InterstitialReady();
}

bool SimulatedIronSource::InterstitialReady() const {
  return interstitial_ == State::Ready && !showing_;
}

void SimulatedIronSource::showInterstitial() {
  Enter("showInterstitial");
  Record("showInterstitial");
  if (!InterstitialReady()) {
    // The failure goes out through Later, like the opened event, rather than from inside the call.
    // The slot is untouched, so a load in progress goes on.
    Later(0, [](SimulatedIronSource& s) {
      s.events_.onInterstitialAdShowFailedEvent.Fire(kNotReady);
    });
    return;
  }
  // The ad is used up at the start, even if the show then fails. The slot being Idle, the next ad
  // can load while this one plays, but it is not ready until showing_ falls.
  interstitial_ = State::Idle;
  showing_ = true;
  Later(0, [](SimulatedIronSource& s) { s.events_.onInterstitialAdOpenedEvent.Fire(); });
  sim_->Show(AdNetwork::Mediation, AdFormat::Interstitial, "interstitial",
             [weak = weak_from_this()](ViewerAction action) {
               auto self = weak.lock();
               if (!self) return;
               // Cleared before the events, so a handler can show another ad that is ready.
               self->showing_ = false;
               auto& ev = self->events_;
               if (action == ViewerAction::Fail)
                 ev.onInterstitialAdShowFailedEvent.Fire(kShowFailed);
               else
                 ev.onInterstitialAdShowSucceededEvent.Fire();
               // The last argument comes from a backend setting here; demand-only interstitials
               // pass false and rewarded videos pass true.
               const AdEnding ending(self->sim_->backend(), AdNetwork::Mediation,
                                     AdFormat::Interstitial, action,
                                     self->sim_->backend().MediationInterstitialRewarded());
               ending.Report([&ev] { ev.onInterstitialAdRewardedEvent.Fire(); },
                             [&ev] { ev.onInterstitialAdClickedEvent.Fire(); }, [] {},
                             [&ev] { ev.onInterstitialAdClosedEvent.Fire(); });
             });
}

void SimulatedIronSource::loadISDemandOnlyInterstitial(const std::string& instanceId) {
  Enter("loadISDemandOnlyInterstitial");
  Record("loadISDemandOnlyInterstitial(" + instanceId + ")");
  LoadDemandOnly(&SimulatedIronSource::demandInterstitials_, AdFormat::Interstitial, instanceId,
                 &ironsource::IronSourceEvents::onInterstitialAdReadyDemandOnlyEvent,
                 &ironsource::IronSourceEvents::onInterstitialAdLoadFailedDemandOnlyEvent);
}

void SimulatedIronSource::LoadDemandOnly(
    std::map<std::string, State> SimulatedIronSource::*states, AdFormat format,
    const std::string& instanceId,
    AdEvent<const std::string&> ironsource::IronSourceEvents::*loaded,
    AdEvent<const std::string&, const IronSourceError&> ironsource::IronSourceEvents::*failed) {
  // A new id gets an entry here, value-initialised to Idle because Idle is the first enumerator.
  // Each id has its own state, so a load of one does not hold up another.
  State& state = (this->*states)[instanceId];
  if (state != State::Idle) {
    sim_->backend().CountLoadRequested(AdNetwork::Mediation, format);
    return;
  }
  state = State::Loading;
  // The callback carries the member pointer and a copy of the id and looks the entry up again,
  // since the state reference would dangle if the SDK were gone.
  sim_->Load(AdNetwork::Mediation, format, std::string(AdFormatName(format)),
             [weak = weak_from_this(), states, instanceId, loaded, failed](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               ((*self).*states)[instanceId] = filled ? State::Ready : State::Idle;
               if (filled)
                 (self->events_.*loaded).Fire(instanceId);
               else
                 (self->events_.*failed).Fire(instanceId, kNoFill);
             });
}

bool SimulatedIronSource::isISDemandOnlyInterstitialReady(const std::string& instanceId) {
  Enter("isISDemandOnlyInterstitialReady");
  return DemandOnlyReady(demandInterstitials_, instanceId);
}

bool SimulatedIronSource::DemandOnlyReady(const std::map<std::string, State>& states,
                                          const std::string& instanceId) const {
  auto it = states.find(instanceId);
  return it != states.end() && it->second == State::Ready && !showing_;
}

void SimulatedIronSource::showISDemandOnlyInterstitial(const std::string& instanceId) {
  Enter("showISDemandOnlyInterstitial");
  Record("showISDemandOnlyInterstitial(" + instanceId + ")");
  if (!DemandOnlyReady(demandInterstitials_, instanceId)) {
    Later(0, [instanceId](SimulatedIronSource& s) {
      s.events_.onInterstitialAdShowFailedDemandOnlyEvent.Fire(instanceId, kNotReady);
    });
    return;
  }
  // Only this instance is used up. With a and b ready, showing a makes b report not ready until a
  // ends, then ready again without a new load.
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
               auto& ev = self->events_;
               if (action == ViewerAction::Fail)
                 ev.onInterstitialAdShowFailedDemandOnlyEvent.Fire(instanceId, kShowFailed);
               const AdEnding ending(self->sim_->backend(), AdNetwork::Mediation,
                                     AdFormat::Interstitial, action, false);
               ending.Report(
                   [] {}, [&] { ev.onInterstitialAdClickedDemandOnlyEvent.Fire(instanceId); },
                   [] {}, [&] { ev.onInterstitialAdClosedDemandOnlyEvent.Fire(instanceId); });
             });
}

void SimulatedIronSource::LoadRewardedByItself() {
  // Keeps it to one load at a time and leaves a waiting video alone; init, the retry and the end
  // of a show all come through here.
  if (rewarded_ != State::Idle) return;
  rewarded_ = State::Loading;
  sim_->Load(AdNetwork::Mediation, AdFormat::Rewarded, "rewarded",
             [weak = weak_from_this()](bool filled) {
               auto self = weak.lock();
               if (!self) return;
               self->rewarded_ = filled ? State::Ready : State::Idle;
               self->events_.onRewardedVideoAvailabilityChangedEvent.Fire(filled);
               // Tries again without a limit, reading the delay at each failure. Two no-fills and
               // then a fill send availability false, false, true.
               if (!filled)
                 self->Later(self->sim_->backend().MediationRetrySeconds(),
                             [](SimulatedIronSource& s) { s.LoadRewardedByItself(); });
             });
}

bool SimulatedIronSource::isRewardedVideoAvailable() {
  Enter("isRewardedVideoAvailable");
  return RewardedReady();
}

bool SimulatedIronSource::RewardedReady() const { return rewarded_ == State::Ready && !showing_; }

void SimulatedIronSource::showRewardedVideo() {
  Enter("showRewardedVideo");
  Record("showRewardedVideo");
  if (!RewardedReady()) {
    Later(0, [](SimulatedIronSource& s) {
      s.events_.onRewardedVideoAdShowFailedEvent.Fire(kNotReady);
    });
    return;
  }
  // Stays Idle for the whole show: the next load starts only in the callback at the end.
  rewarded_ = State::Idle;
  showing_ = true;
  // One action fires all three, which fixes their order: the video is first reported gone, then
  // opened, then started.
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
               } else {
                 if (WatchedToEnd(action)) ev.onRewardedVideoAdEndedEvent.Fire();
                 const AdEnding ending(self->sim_->backend(), AdNetwork::Mediation,
                                       AdFormat::Rewarded, action, true);
                 // Taken once, so the rewarded and clicked events carry the same item and amount
                 // even if a handler changes the backend's reward in between.
                 const ironsource::IronSourcePlacement placement = self->Placement();
                 ending.Report([&] { ev.onRewardedVideoAdRewardedEvent.Fire(placement); },
                               [&] { ev.onRewardedVideoAdClickedEvent.Fire(placement); }, [] {},
                               [&ev] { ev.onRewardedVideoAdClosedEvent.Fire(); });
               }
               // Reached after a failed show too, or no video would load again. It comes after the
               // events, so a closed handler still sees none available.
               self->LoadRewardedByItself();
             });
}

void SimulatedIronSource::loadISDemandOnlyRewardedVideo(const std::string& instanceId) {
  Enter("loadISDemandOnlyRewardedVideo");
  Record("loadISDemandOnlyRewardedVideo(" + instanceId + ")");
  LoadDemandOnly(&SimulatedIronSource::demandRewarded_, AdFormat::Rewarded, instanceId,
                 &ironsource::IronSourceEvents::onRewardedVideoAdLoadedDemandOnlyEvent,
                 &ironsource::IronSourceEvents::onRewardedVideoAdLoadFailedDemandOnlyEvent);
}

bool SimulatedIronSource::isISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) {
  Enter("isISDemandOnlyRewardedVideoAvailable");
  return DemandOnlyReady(demandRewarded_, instanceId);
}

void SimulatedIronSource::showISDemandOnlyRewardedVideo(const std::string& instanceId) {
  Enter("showISDemandOnlyRewardedVideo");
  Record("showISDemandOnlyRewardedVideo(" + instanceId + ")");
  if (!DemandOnlyReady(demandRewarded_, instanceId)) {
    Later(0, [instanceId](SimulatedIronSource& s) {
      s.events_.onRewardedVideoAdShowFailedDemandOnlyEvent.Fire(instanceId, kNotReady);
    });
    return;
  }
  // Unlike the SDK's own rewarded video, nothing loads this instance again; the game must ask for
  // it.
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
               // A failed show ends here: no reward, click or closed event follows.
               if (action == ViewerAction::Fail) {
                 ev.onRewardedVideoAdShowFailedDemandOnlyEvent.Fire(instanceId, kShowFailed);
                 return;
               }
               const AdEnding ending(self->sim_->backend(), AdNetwork::Mediation,
                                     AdFormat::Rewarded, action, true);
               ending.Report([&] { ev.onRewardedVideoAdRewardedDemandOnlyEvent.Fire(instanceId); },
                             [&] { ev.onRewardedVideoAdClickedDemandOnlyEvent.Fire(instanceId); },
                             [] {},
                             [&] { ev.onRewardedVideoAdClosedDemandOnlyEvent.Fire(instanceId); });
             });
}

}  // namespace ringside
