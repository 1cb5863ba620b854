/*
 * Keeps one banner, one interstitial and the SDK's rewarded video, and requests, shows and reloads
 * them through static functions. Start initializes the SDK, turns the chosen banner size and
 * position into SDK values, and makes the first interstitial and rewarded requests; banners wait
 * for RequestBanner. SDK events are carried to the main thread, where most handlers just log, but
 * a closed interstitial asks for the next one and a rewarded video is credited through
 * RewardedVideoRoad. The shared state is held per thread and cleared at application start.
 */
#include "ads/Vantor_AdMob.h"

#include <fmt/format.h>

#include "ads/AdSdk.h"
#include "ads/MainThreadHandOff.h"
#include "platform/engine/StaticState.h"
#include "progress/RewardedVideoRoad.h"

namespace ringside {

namespace {

void Info(std::string_view text) { Engine::Current().log().Info(text); }

// The rewarded-video object the handlers were attached to: once per SDK object, also
// when the first scene is loaded again.
std::weak_ptr<admob::RewardBasedVideoAd>& attachedRewarded() {
  // Weak, so that this note does not keep the SDK's object alive; once that object is gone lock()
  // gives null and the next object counts as new.
  thread_local std::weak_ptr<admob::RewardBasedVideoAd> attached;
  return attached;
}

// An SDK handler: the event is handled on the main thread whichever thread brought it.
std::function<void()> OnMain(void (*handler)()) {
  // The engine is looked up while the handler is being made, not when the event arrives, as that
  // may be on an SDK thread.
  Engine* engine = &Engine::Current();
  return [engine, handler] { OnMainThread(engine, handler); };
}

// The event's argument is a reference that may be gone before the main thread gets to it, so the
// inner lambda captures a copy.
template <class Arg>
std::function<void(const Arg&)> OnMain(void (*handler)(const Arg&)) {
  Engine* engine = &Engine::Current();
  return
      [engine, handler](const Arg& arg) { OnMainThread(engine, [handler, arg] { handler(arg); }); };
}

// The amount as its shortest exact text: 10 is "10", 2.5 is "2.5".
std::string AmountText(double amount) { return fmt::format("{}", amount); }

// The bool exists for its initializer, which registers the reset when the program's statics are
// set up.
[[maybe_unused]] const bool resetAdMob =
    StaticState::OnApplicationStart([] { Vantor_AdMob::ResetForApplicationStart(); });

}  // namespace

void Vantor_AdMob::Bind(TypeBuilder<Vantor_AdMob>& b) {
  b.StaticField("bannerID", &Vantor_AdMob::bannerID)
      .StaticField("interstitialID", &Vantor_AdMob::interstitialID)
      .StaticField("rewarded_id", &Vantor_AdMob::rewarded_id)
      .StaticField("appId", &Vantor_AdMob::appId)
      .StaticField("bannerSize", &Vantor_AdMob::bannerSize)
      .StaticField("bannerPosition", &Vantor_AdMob::bannerPosition)
      .StaticField("adSize", &Vantor_AdMob::adSize)
      .StaticField("adPosition", &Vantor_AdMob::adPosition);
  b.StaticOperation("RequestBanner", &Vantor_AdMob::RequestBanner)
      .StaticOperation("IsInterstitialReady", &Vantor_AdMob::IsInterstitialReady)
      .StaticOperation("RequestInterstitialAdmob", &Vantor_AdMob::RequestInterstitialAdmob)
      .StaticOperation("ShowInterstitial", &Vantor_AdMob::ShowInterstitial)
      .StaticOperation("haveRewarded", &Vantor_AdMob::haveRewarded)
      .StaticOperation("LoadRewarded", &Vantor_AdMob::LoadRewarded)
      .StaticOperation("ShowRewarded", &Vantor_AdMob::ShowRewarded)
      .StaticOperation("RequestRewarded", &Vantor_AdMob::RequestRewarded)
      .StaticOperation("HideBanner", &Vantor_AdMob::HideBanner)
      .StaticOperation("DestroyBanner", &Vantor_AdMob::DestroyBanner);
}

// Each accessor from here to adPosition holds one value per thread. Code on another thread would
// see its own copy, which is one more reason to run the handlers on the main thread:
// HandleInterstitialClosed replaces interstitial().
std::shared_ptr<admob::BannerView>& Vantor_AdMob::bannerView() {
  thread_local std::shared_ptr<admob::BannerView> value;
  return value;
}
std::shared_ptr<admob::InterstitialAd>& Vantor_AdMob::interstitial() {
  thread_local std::shared_ptr<admob::InterstitialAd> value;
  return value;
}
std::shared_ptr<admob::RewardBasedVideoAd>& Vantor_AdMob::rewardedAds() {
  thread_local std::shared_ptr<admob::RewardBasedVideoAd> value;
  return value;
}
std::string& Vantor_AdMob::bannerID() {
  thread_local std::string value;
  return value;
}
std::string& Vantor_AdMob::interstitialID() {
  thread_local std::string value;
  return value;
}
std::string& Vantor_AdMob::rewarded_id() {
  thread_local std::string value;
  return value;
}
std::string& Vantor_AdMob::appId() {
  thread_local std::string value;
  return value;
}
// The starting values of this and the next three accessors are repeated in
// ResetForApplicationStart; change both together.
BannerSize& Vantor_AdMob::bannerSize() {
  thread_local BannerSize value = BannerSize::Banner;
  return value;
}
BannerPosition& Vantor_AdMob::bannerPosition() {
  thread_local BannerPosition value = BannerPosition::Bottom;
  return value;
}
admob::AdSize& Vantor_AdMob::adSize() {
  thread_local admob::AdSize value = admob::AdSize::Banner;
  return value;
}
admob::AdPosition& Vantor_AdMob::adPosition() {
  thread_local admob::AdPosition value = admob::AdPosition::Bottom;
  return value;
}

void Vantor_AdMob::ResetForApplicationStart() {
  // SDK objects belong to the engine that made them.
  bannerView().reset();
  interstitial().reset();
  rewardedAds().reset();
  // With this note emptied, the next RequestRewarded attaches its handlers afresh to whatever
  // object Start has fetched.
  attachedRewarded().reset();
  bannerID().clear();
  interstitialID().clear();
  rewarded_id().clear();
  appId().clear();
  bannerSize() = BannerSize::Banner;
  bannerPosition() = BannerPosition::Bottom;
  adSize() = admob::AdSize::Banner;
  adPosition() = admob::AdPosition::Bottom;
}

// A value matching no case falls out of the switch and becomes Bottom, the same as the starting
// value.
admob::AdPosition Vantor_AdMob::ToAdPosition(BannerPosition position) {
  switch (position) {
    case BannerPosition::Bottom:
      return admob::AdPosition::Bottom;
    case BannerPosition::Top:
      return admob::AdPosition::Top;
    case BannerPosition::TopLeft:
      return admob::AdPosition::TopLeft;
    case BannerPosition::TopRight:
      return admob::AdPosition::TopRight;
    case BannerPosition::BottomLeft:
      return admob::AdPosition::BottomLeft;
    case BannerPosition::BottomRight:
      return admob::AdPosition::BottomRight;
    case BannerPosition::Center:
      return admob::AdPosition::Center;
  }
  return admob::AdPosition::Bottom;
}

// Works as ToAdPosition does: Leaderboard gives Leaderboard, while a value outside the cases gives
// Banner.
admob::AdSize Vantor_AdMob::ToAdSize(BannerSize size) {
  switch (size) {
    case BannerSize::Banner:
      return admob::AdSize::Banner;
    case BannerSize::SmartBanner:
      return admob::AdSize::SmartBanner;
    case BannerSize::MediumRectangle:
      return admob::AdSize::MediumRectangle;
    case BannerSize::IABBanner:
      return admob::AdSize::IABBanner;
    case BannerSize::Leaderboard:
      return admob::AdSize::Leaderboard;
  }
  return admob::AdSize::Banner;
}

// The order counts: the SDK is initialized before the first request, and rewardedAds() is filled
// before RequestRewarded, which returns at once while it is null. Without an SDK the object still
// outlives scene loads and the banner values are still derived, but no interstitial is requested.
void Vantor_AdMob::Start() {
  admob::MobileAds* sdk = AdSdk<admob::MobileAds>();
  if (sdk && !appId().empty()) sdk->Initialize(appId());
  engine().DontDestroyOnLoad(&gameObject());
  // RequestBanner uses these derived values, so a change to bannerPosition or bannerSize after
  // this point does not reach the banners until Start runs again.
  adPosition() = ToAdPosition(bannerPosition());
  adSize() = ToAdSize(bannerSize());
  RequestInterstitial();
  if (sdk) rewardedAds() = sdk->RewardBasedVideoAdInstance();
  RequestRewarded();
}

admob::AdRequest Vantor_AdMob::createAdRequest() {
  return admob::AdRequestBuilder()
      .AddTestDevice(Engine::Current().settings().Get<std::string>("ads.admob.testDeviceId", ""))
      .Build();
}

void Vantor_AdMob::RequestBanner() {
  admob::MobileAds* sdk = AdSdk<admob::MobileAds>();
  if (!sdk) return;
  // The view made before is released here; it goes once it has no event left to give.
  bannerView() = sdk->CreateBannerView(bannerID(), adSize(), adPosition());
  admob::BannerView& view = *bannerView();
  // Handlers go on before LoadAd, so a load that answers quickly cannot slip past them. The view
  // is new at each call, hence no check against attaching twice, unlike for the rewarded video.
  view.OnAdLoaded.Add(OnMain(&HandleAdLoaded));
  view.OnAdFailedToLoad.Add(OnMain(&HandleAdFailedToLoad));
  view.OnAdOpening.Add(OnMain(&HandleAdOpened));
  view.OnAdClosed.Add(OnMain(&HandleAdClosed));
  view.OnAdLeavingApplication.Add(OnMain(&HandleAdLeftApplication));
  view.LoadAd(createAdRequest());
}

// More than a query: when the answer is false, a new interstitial is requested in place of the
// current one, so a later call may return true.
bool Vantor_AdMob::IsInterstitialReady() {
  if (interstitial() && interstitial()->IsLoaded()) return true;
  RequestInterstitial();
  return false;
}

void Vantor_AdMob::RequestInterstitialAdmob() { RequestInterstitial(); }

// The next interstitial is requested straight after the show and takes over the slot, so
// interstitial() no longer means the ad on screen once that request has gone through.
void Vantor_AdMob::ShowInterstitial() {
  if (interstitial()) interstitial()->Show();
  RequestInterstitial();
}

bool Vantor_AdMob::haveRewarded() { return rewardedAds() && rewardedAds()->IsLoaded(); }

void Vantor_AdMob::LoadRewarded() { RequestRewarded(); }

// Loads in both cases: after a show to have the next video, and after a miss to try again for one.
void Vantor_AdMob::ShowRewarded() {
  if (haveRewarded())
    rewardedAds()->Show();
  else
    Info("Rewarded is not ready yet");
  LoadRewarded();
}

void Vantor_AdMob::RequestInterstitial() {
  admob::MobileAds* sdk = AdSdk<admob::MobileAds>();
  if (!sdk) return;
  // Replacing releases the previous one (it finishes its events first).
  interstitial() = sdk->CreateInterstitialAd(interstitialID());
  admob::InterstitialAd& ad = *interstitial();
  ad.OnAdLoaded.Add(OnMain(&HandleInterstitialLoaded));
  ad.OnAdFailedToLoad.Add(OnMain(&HandleInterstitialFailedToLoad));
  ad.OnAdOpening.Add(OnMain(&HandleInterstitialOpened));
  ad.OnAdClosed.Add(OnMain(&HandleInterstitialClosed));
  ad.OnAdLeavingApplication.Add(OnMain(&HandleInterstitialLeftApplication));
  ad.LoadAd(createAdRequest());
}

void Vantor_AdMob::RequestRewarded() {
  const std::shared_ptr<admob::RewardBasedVideoAd>& video = rewardedAds();
  if (!video) return;  // before start
  // Handlers are added once per object, since this runs for every load. On the first call lock()
  // is null and differs from video, so they are attached; on the second, with the same object,
  // both are equal and only LoadAd runs. Adding them again would make one watched video call
  // RewardedVideoRoad::Watched twice.
  if (attachedRewarded().lock() != video) {
    attachedRewarded() = video;
    video->OnAdLoaded.Add(OnMain(&HandleRewardBasedVideoLoaded));
    video->OnAdFailedToLoad.Add(OnMain(&HandleRewardBasedVideoFailedToLoad));
    video->OnAdOpening.Add(OnMain(&HandleRewardBasedVideoOpened));
    video->OnAdStarted.Add(OnMain(&HandleRewardBasedVideoStarted));
    video->OnAdRewarded.Add(OnMain(&HandleRewardBasedVideoRewarded));
    video->OnAdClosed.Add(OnMain(&HandleRewardBasedVideoClosed));
    video->OnAdLeavingApplication.Add(OnMain(&HandleRewardBasedVideoLeftApplication));
  }
  video->LoadAd(createAdRequest(), rewarded_id());
}

// Does nothing before the first RequestBanner, while there is no view.
void Vantor_AdMob::HideBanner() {
  if (bannerView()) bannerView()->Hide();
}

void Vantor_AdMob::DestroyBanner() {
  if (bannerView()) bannerView()->Destroy();
}

void Vantor_AdMob::HandleAdLoaded() { Info("HandleAdLoaded event received."); }
void Vantor_AdMob::HandleAdFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
  Info("HandleFailedToReceiveAd event received with message: " + args.Message);
}
void Vantor_AdMob::HandleAdOpened() { Info("HandleAdOpened event received"); }
void Vantor_AdMob::HandleAdClosed() { Info("HandleAdClosed event received"); }
void Vantor_AdMob::HandleAdLeftApplication() { Info("HandleAdLeftApplication event received"); }

void Vantor_AdMob::HandleInterstitialLoaded() { Info("HandleInterstitialLoaded event received."); }
void Vantor_AdMob::HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
  Info("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}
void Vantor_AdMob::HandleInterstitialOpened() { Info("HandleInterstitialOpened event received"); }
// Replaces interstitial(), so it must run on the main thread, which OnMain sees to.
void Vantor_AdMob::HandleInterstitialClosed() {
  RequestInterstitial();
  Info("HandleInterstitialClosed event received");
}
void Vantor_AdMob::HandleInterstitialLeftApplication() {
  Info("HandleInterstitialLeftApplication event received");
}

void Vantor_AdMob::HandleRewardBasedVideoLoaded() {
  Info("HandleRewardBasedVideoLoaded event received");
}
void Vantor_AdMob::HandleRewardBasedVideoFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
  Info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}
void Vantor_AdMob::HandleRewardBasedVideoOpened() {
  Info("HandleRewardBasedVideoOpened event received");
}
void Vantor_AdMob::HandleRewardBasedVideoStarted() {
  Info("HandleRewardBasedVideoStarted event received");
}
// The grant does not depend on the reward: type and amount go only into the log, where an Amount
// of 10 and a Type of "coins" end the line with "for 10 coins".
void Vantor_AdMob::HandleRewardBasedVideoRewarded(const admob::Reward& reward) {
  RewardedVideoRoad::Watched();
  Info("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.Amount) + " " +
       reward.Type);
}
void Vantor_AdMob::HandleRewardBasedVideoClosed() {
  Info("HandleRewardBasedVideoClosed event received");
}
void Vantor_AdMob::HandleRewardBasedVideoLeftApplication() {
  Info("HandleRewardBasedVideoLeftApplication event received");
}

RINGSIDE_REGISTER_COMPONENT(Vantor_AdMob)

}  // namespace ringside
