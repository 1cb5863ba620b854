/*
 * Chooses which ad network serves a request by walking the priority arrays held in
 * AdsIdsContainer. A static or rewarded request reads the code at its index, asks that network
 * whether an ad is ready, and either shows it or calls itself with the next index; an index past
 * the end or an unknown code stops the walk. Several of the readiness checks also request a load
 * on a miss, so a failed walk prepares a later one. Banners do not walk: one request, scheduled in
 * Start, looks at the first banner entry alone. Rewarded results are passed to RewardedVideoRoad,
 * which in turn starts the rewarded walk through a callback installed here.
 */
#include "ads/ShowAdsController.h"

#include <exception>

#include "ads/AdSdk.h"
#include "ads/AdsIdsContainer.h"
#include "ads/IronSourceManager.h"
#include "ads/Vantor_AdMob.h"
#include "platform/ads/IronSourceSdk.h"
#include "platform/ads/VideoAdsSdk.h"
#include "progress/RewardedVideoRoad.h"

namespace ringside {

namespace {

// The video network's name in the rewarded waterfall's lines.
constexpr const char* kVideoNetworkName = "VideoAds";

// These values are compared directly with the integers stored in the priority arrays, so they
// cannot be renumbered without changing the stored settings too.
enum NetworkCode { kMediation = 0, kAdMob = 1, kVideoNetwork = 2 };

videoads::Advertisement* Video() { return AdSdk<videoads::Advertisement>(); }

// The coin store asks for a video by the remote order through the road, not through us.
[[maybe_unused]] const bool waterfallInstalled = RewardedVideoRoad::InstallWaterfall([] {
  // The controller is looked up on each request, because this callback is installed during static
  // initialization, when no controller exists yet.
  if (ShowAdsController* ads = ShowAdsController::Instance()) ads->ShowRewardedAd(0);
});

}  // namespace

void ShowAdsController::Bind(TypeBuilder<ShowAdsController>& b) {
  b.Field("adscaller", &ShowAdsController::adscaller);
  // Start schedules RequestBanner by this kind of text name, so rename the string there and here
  // together.
  b.Operation("ShowStaticAd", &ShowAdsController::ShowStaticAd)
      .Operation("ShowRewardedAd", &ShowAdsController::ShowRewardedAd)
      .Operation("RequestBanner", &ShowAdsController::RequestBanner)
      .Operation("InstantiateAdsCaller", &ShowAdsController::InstantiateAdsCaller)
      .Operation("IsIronSourceStaticAvailable", &ShowAdsController::IsIronSourceStaticAvailable)
      .Operation("ShowIronSourceStatic", &ShowAdsController::ShowIronSourceStatic)
      .Operation("IsIronSourceRewardedAvailable", &ShowAdsController::IsIronSourceRewardedAvailable)
      .Operation("ShowIronSourceRewarded", &ShowAdsController::ShowIronSourceRewarded)
      .Operation("ShowVideoNetworkStaticAd", &ShowAdsController::ShowVideoNetworkStaticAd)
      .Operation("IsVideoNetworkRewardedAdAvailable",
                 &ShowAdsController::IsVideoNetworkRewardedAdAvailable)
      .Operation("ShowVideoNetworkRewardedAd", &ShowAdsController::ShowVideoNetworkRewardedAd)
      .Operation("IsAdmobRewardedReady", &ShowAdsController::IsAdmobRewardedReady)
      .Operation("ShowAdmobRewardedAd", &ShowAdsController::ShowAdmobRewardedAd)
      .Operation("IsAdmobInterstitialReady", &ShowAdsController::IsAdmobInterstitialReady)
      .Operation("ShowAdmobInterstitial", &ShowAdsController::ShowAdmobInterstitial);
}

Ref<ShowAdsController>& ShowAdsController::instance() {
  thread_local Ref<ShowAdsController> value;
  return value;
}

// Searches the scene only while the slot is empty and keeps what it finds; with no engine on this
// thread the result is null.
ShowAdsController* ShowAdsController::Instance() {
  if (!instance()) {
    if (Engine* engine = Engine::CurrentOrNull())
      instance() = engine->FindObjectOfType<ShowAdsController>();
  }
  return instance().Get();
}

// The first controller to wake takes the slot, and a later one destroys its whole game object, not
// just this component. The second test matters when Instance() found this controller before its
// Awake: the slot already holds it, and it must not destroy itself.
void ShowAdsController::Awake() {
  if (!instance())
    instance() = this;
  else if (instance().Get() != this)
    engine().Destroy(&gameObject());
}

// Because the call is delayed, the switch and the banner order are read when it runs, so changes
// made to them in the meantime count.
void ShowAdsController::Start() { Invoke("RequestBanner", 3.0); }

// A failed show request is logged and ends there: the game goes on.
template <class F>
void ShowAdsController::Guarded(F work) {
  // Calls nest, since each step of a walk runs inside the previous step's guard, and the innermost
  // one catches. An exception from a readiness check therefore ends the walk without trying the
  // next network.
  try {
    work();
  } catch (const std::exception& e) {
    engine().log().Error(e.what());
  }
}

// With the order {1, 0, 2} and index 0, an AdMob miss requests a load and moves to index 1; if
// mediation is ready there it shows, and the video network is not asked. If all three miss, the
// call with index 3 returns at the bounds check, which is what ends the recursion.
void ShowAdsController::ShowStaticAd(int arrayIndex) {
  AdsIdsContainer* settings = AdsIdsContainer::Instance();
  if (!settings || arrayIndex < 0 ||
      static_cast<std::size_t>(arrayIndex) >= settings->adsPriorityArray.size())
    return;
  Guarded([&] {
    switch (settings->adsPriorityArray[static_cast<std::size_t>(arrayIndex)].load()) {
      case kMediation:
        if (IsIronSourceStaticAvailable())
          ShowIronSourceStatic();
        else
          ShowStaticAd(arrayIndex + 1);
        break;
      case kAdMob:
        if (IsAdmobInterstitialReady())
          ShowAdmobInterstitial();
        else
          ShowStaticAd(arrayIndex + 1);
        break;
      case kVideoNetwork: {
        // Asks the SDK directly, so a miss here moves on without requesting a load.
        videoads::Advertisement* video = Video();
        if (video && video->IsReady())
          ShowVideoNetworkStaticAd();
        else
          ShowStaticAd(arrayIndex + 1);
        break;
      }
      default:
        break;  // an unknown code ends the walk
    }
  });
}

void ShowAdsController::ShowRewardedAd(int arrayIndex) {
  AdsIdsContainer* settings = AdsIdsContainer::Instance();
  if (!settings || arrayIndex < 0 ||
      static_cast<std::size_t>(arrayIndex) >= settings->rewardedAdsPriorityArray.size())
    return;
  Log& log = engine().log();
  Guarded([&] {
    switch (settings->rewardedAdsPriorityArray[static_cast<std::size_t>(arrayIndex)].load()) {
      case kMediation:
        if (IsIronSourceRewardedAvailable()) {
          // The rewarded walk logs every outcome at error level, successes included. The "Shown"
          // lines are written before the show call, so they record the choice of network, not that
          // an ad appeared.
          log.Error("IronSource Rewarded Shown");
          ShowIronSourceRewarded();
        } else {
          log.Error("IronSource Rewarded Not Available");
          ShowRewardedAd(arrayIndex + 1);
        }
        break;
      case kAdMob:
        if (IsAdmobRewardedReady()) {
          log.Error("Admob Rewarded Shown");
          ShowAdmobRewardedAd();
        } else {
          log.Error("Admob Rewarded Not Available");
          Vantor_AdMob::LoadRewarded();
          ShowRewardedAd(arrayIndex + 1);
        }
        break;
      case kVideoNetwork: {
        videoads::Advertisement* video = Video();
        if (video && video->IsReady(RewardedVideoRoad::kPlacement)) {
          log.Error(std::string(kVideoNetworkName) + " Rewarded Shown");
          ShowVideoNetworkRewardedAd();
        } else {
          log.Error(std::string(kVideoNetworkName) + " Rewarded Not Available");
          ShowRewardedAd(arrayIndex + 1);
        }
        break;
      }
      default:
        break;
    }
  });
}

void ShowAdsController::RequestBanner() {
  AdsIdsContainer* settings = AdsIdsContainer::Instance();
  if (!settings || !settings->ShowAdsFlag.load()) return;
  // Any first entry other than 0 goes to AdMob: {2, 0} requests an AdMob banner, {0, 1} a
  // mediation one. The second entry is not read here, and a missing mediation manager means no
  // request.
  if (settings->bannerAdsPriorityArray[0].load() != kMediation) {
    Vantor_AdMob::RequestBanner();
  } else if (IronSourceManager* mediation = IronSourceManager::Instance()) {
    mediation->LoadBannerAd();
  }
}

void ShowAdsController::InstantiateAdsCaller() {
  if (const GameObject* root = adscaller.Root()) engine().Instantiate(*root);
  AdsIdsContainer* settings = AdsIdsContainer::Instance();
  if (!settings) return;
  Log& log = engine().log();
  // The lines carry no labels, so their order identifies them: three static codes, three rewarded,
  // two banner, then the switch. Each value is loaded separately, so an update arriving midway can
  // leave old and new values in one listing.
  for (const PriorityElement& code : settings->adsPriorityArray)
    log.Warning(std::to_string(code.load()));
  for (const PriorityElement& code : settings->rewardedAdsPriorityArray)
    log.Warning(std::to_string(code.load()));
  for (const PriorityElement& code : settings->bannerAdsPriorityArray)
    log.Warning(std::to_string(code.load()));
  log.Warning(settings->ShowAdsFlag.load() ? "True" : "False");
}

// Not a pure query: a miss starts a load, so a later call may succeed.
bool ShowAdsController::IsIronSourceStaticAvailable() {
  ironsource::IronSourceAgent* agent = MediationAgent();
  if (!agent) return false;
  if (agent->isInterstitialReady()) return true;
  agent->loadInterstitial();
  return false;
}

void ShowAdsController::ShowIronSourceStatic() {
  Guarded([&] {
    ironsource::IronSourceAgent* agent = MediationAgent();
    // Checked again because this is also a bound operation that can be called without the
    // availability check.
    if (!agent || !agent->isInterstitialReady()) return;
    agent->showInterstitial();
    // Requested straight after the show, so that the next request may find an interstitial ready.
    agent->loadInterstitial();
  });
}

bool ShowAdsController::IsIronSourceRewardedAvailable() {
  ironsource::IronSourceAgent* agent = MediationAgent();
  return agent && agent->isRewardedVideoAvailable();
}

void ShowAdsController::ShowIronSourceRewarded() {
  Guarded([&] {
    // The agent needs no null test of its own here, since the availability check is true only when
    // there is one.
    if (IsIronSourceRewardedAvailable()) MediationAgent()->showRewardedVideo();
  });
}

void ShowAdsController::ShowVideoNetworkStaticAd() {
  Guarded([&] {
    videoads::Advertisement* video = Video();
    if (video && video->IsReady()) video->Show();
  });
}

bool ShowAdsController::IsVideoNetworkRewardedAdAvailable() {
  videoads::Advertisement* video = Video();
  if (!video) return false;
  if (video->IsReady(RewardedVideoRoad::kPlacement)) return true;
  video->Load(RewardedVideoRoad::kPlacement);
  return false;
}

void ShowAdsController::ShowVideoNetworkRewardedAd() {
  Guarded([&] {
    videoads::Advertisement* video = Video();
    if (!video) return;
    if (video->IsReady(RewardedVideoRoad::kPlacement)) {
      // The callback holds a Ref instead of a bare this and tests it before use, because the
      // result may arrive after the controller is gone.
      Ref<ShowAdsController> self(this);
      video->Show(RewardedVideoRoad::kPlacement,
                  videoads::ShowOptions::For(*this, [self](videoads::ShowResult result) {
                    if (self) self->HandleShowResult(static_cast<int>(result));
                  }));
    }
    // Runs on both paths: after a show it asks for the next video, otherwise for the one that was
    // missing.
    video->Load(RewardedVideoRoad::kPlacement);
  });
}

// The integer is a ShowResult value cast there and back; what the result earns is decided in
// RewardedVideoRoad.
void ShowAdsController::HandleShowResult(int result) {
  RewardedVideoRoad::HandleShowResult(static_cast<videoads::ShowResult>(result),
                                      RewardedVideoRoad::GrantOrder::AfterLine);
}

bool ShowAdsController::IsAdmobRewardedReady() {
  if (Vantor_AdMob::haveRewarded()) return true;
  Vantor_AdMob::LoadRewarded();
  return false;
}

// Called directly with nothing ready, this requests a load and returns; it does not show the ad
// once loaded.
void ShowAdsController::ShowAdmobRewardedAd() {
  Guarded([] {
    if (Vantor_AdMob::haveRewarded())
      Vantor_AdMob::ShowRewarded();
    else
      Vantor_AdMob::LoadRewarded();
  });
}

// As with the rewarded check, a miss requests an interstitial, so asking has a side effect.
bool ShowAdsController::IsAdmobInterstitialReady() {
  if (Vantor_AdMob::IsInterstitialReady()) return true;
  Vantor_AdMob::RequestInterstitialAdmob();
  return false;
}

void ShowAdsController::ShowAdmobInterstitial() {
  Guarded([] {
    if (Vantor_AdMob::IsInterstitialReady())
      Vantor_AdMob::ShowInterstitial();
    else
      Vantor_AdMob::RequestInterstitialAdmob();
  });
}

RINGSIDE_REGISTER_COMPONENT(ShowAdsController)

}  // namespace ringside
