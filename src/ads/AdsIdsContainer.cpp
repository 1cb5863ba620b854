/*
 * Collects the ad settings from the engine's settings and the scene, then at Awake pushes them to
 * the AdMob statics, the mediation manager and the video SDK. The priority arrays and the show
 * switch stay here as atomics, which ShowAdsController reads at each request. Awake's order
 * matters: the AdMob banner placement is written first, because the mediation position is derived
 * from it.
 */
#include "ads/AdsIdsContainer.h"

#include "ads/AdSdk.h"
#include "ads/IronSourceManager.h"
#include "ads/ShowBannerIronSourceScript.h"
#include "ads/Vantor_AdMob.h"
#include "platform/ads/VideoAdsSdk.h"
#include "platform/engine/Engine.h"

namespace ringside {

namespace {

// Arrays of atomics can't be assigned whole, so each element is stored by itself. A reader on
// another thread may see some new entries beside old ones.
template <std::size_t N>
void Fill(std::array<PriorityElement, N>& array, const std::array<std::int32_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i) array[i].store(values[i]);
}

template <std::size_t N>
void Copy(std::array<PriorityElement, N>& to, const std::array<PriorityElement, N>& from) {
  for (std::size_t i = 0; i < N; ++i) to[i].store(from[i].load());
}

// Can be used while a component is being constructed with no engine on the thread; the result is
// then an empty string.
std::string Setting(const char* path) {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->settings().Get<std::string>(path, "") : std::string();
}

}  // namespace

AdsIdsContainer::AdsIdsContainer()
    : ironSourceId(Setting("ads.mediation.appKey")),
      adAppId(Setting("ads.admob.appId")),
      adMobBanner(Setting("ads.admob.bannerId")),
      adMobInterstitial(Setting("ads.admob.interstitialId")),
      adMobRewarded(Setting("ads.admob.rewardedId")),
      videoAdsId(Setting("ads.video.gameId")) {
  // With the codes from the header this means AdMob first, then mediation, then the video network.
  // The banner array has no video entry.
  Fill(adsPriorityArray, {1, 0, 2});
  Fill(rewardedAdsPriorityArray, {1, 0, 2});
  Fill(bannerAdsPriorityArray, {1, 0});
}

// Written by hand because std::atomic can't be copied. A new field has to be added here as well as
// in Bind, or a copied component silently gets its default.
AdsIdsContainer::AdsIdsContainer(const AdsIdsContainer& other)
    : Component(other),
      ShowAdsFlag(other.ShowAdsFlag.load()),
      bannerPosition(other.bannerPosition),
      bannerSize(other.bannerSize),
      ironSourceId(other.ironSourceId),
      adAppId(other.adAppId),
      adMobBanner(other.adMobBanner),
      adMobInterstitial(other.adMobInterstitial),
      adMobRewarded(other.adMobRewarded),
      videoAdsId(other.videoAdsId) {
  Copy(adsPriorityArray, other.adsPriorityArray);
  Copy(rewardedAdsPriorityArray, other.rewardedAdsPriorityArray);
  Copy(bannerAdsPriorityArray, other.bannerAdsPriorityArray);
}

void AdsIdsContainer::Bind(TypeBuilder<AdsIdsContainer>& b) {
  b.Field("ShowAdsFlag", &AdsIdsContainer::ShowAdsFlag)
      .Field("bannerPosition", &AdsIdsContainer::bannerPosition)
      .Field("bannerSize", &AdsIdsContainer::bannerSize)
      .Field("ironSourceId", &AdsIdsContainer::ironSourceId)
      .Field("adAppId", &AdsIdsContainer::adAppId)
      .Field("adMobBanner", &AdsIdsContainer::adMobBanner)
      .Field("adMobInterstitial", &AdsIdsContainer::adMobInterstitial)
      .Field("adMobRewarded", &AdsIdsContainer::adMobRewarded)
      .Field("videoAdsId", &AdsIdsContainer::videoAdsId)
      .Field("adsPriorityArray", &AdsIdsContainer::adsPriorityArray)
      .Field("rewardedAdsPriorityArray", &AdsIdsContainer::rewardedAdsPriorityArray)
      .Field("bannerAdsPriorityArray", &AdsIdsContainer::bannerAdsPriorityArray);
  b.Operation("InitializeAdsRemoteSettings", &AdsIdsContainer::InitializeAdsRemoteSettings);
}

Ref<AdsIdsContainer>& AdsIdsContainer::instance() {
  thread_local Ref<AdsIdsContainer> value;
  return value;
}

// Runs before any component's first activation in the first scene, so the adapters find
// their settings in place when they start their SDKs.
void AdsIdsContainer::Awake() {
  BecomeTheOnlyContainer();
  InitializeAdsRemoteSettings();
  HandBannerPlacementToAdMob();
  IronSourceManager* mediation = IronSourceManager::Instance();
  if (!mediation)
    engine().log().Warning(
        "AdsIdsContainer: no mediation manager, its banner position and app key are not set");
  else
    HandBannerPositionToMediation(*mediation);
  StartVideoNetwork();
  HandIdsToAdMob();
  // Replaces the key the manager took from the settings. It has to happen before the manager's
  // Start, where Initialize passes appKey to the SDK.
  if (mediation) mediation->appKey = ironSourceId;
}

// A second container removes its object but still hands its own values over.
void AdsIdsContainer::BecomeTheOnlyContainer() {
  if (!instance())
    instance() = this;
  else if (instance().Get() != this)
    engine().Destroy(&gameObject());
}

void AdsIdsContainer::HandBannerPlacementToAdMob() {
  Vantor_AdMob::bannerPosition() = bannerPosition;
  Vantor_AdMob::bannerSize() = bannerSize;
}

// The mediation banner knows only top and bottom: only Top is its top.
void AdsIdsContainer::HandBannerPositionToMediation(IronSourceManager& mediation) {
  // Without a banner component there is nothing to position, and the rest of Awake carries on.
  if (!mediation.showBannerScript) return;
  // Reads the AdMob static, not this container's field, so HandBannerPlacementToAdMob has to run
  // first. TopLeft, TopRight and Center all become BOTTOM.
  mediation.showBannerScript->ironSourceBannerPosition =
      Vantor_AdMob::bannerPosition() == BannerPosition::Top
          ? ironsource::IronSourceBannerPosition::TOP
          : ironsource::IronSourceBannerPosition::BOTTOM;
}

void AdsIdsContainer::StartVideoNetwork() {
  if (auto* video = AdSdk<videoads::Advertisement>()) video->Initialize(videoAdsId, false);
}

void AdsIdsContainer::HandIdsToAdMob() {
  Vantor_AdMob::bannerID() = adMobBanner;
  Vantor_AdMob::interstitialID() = adMobInterstitial;
  Vantor_AdMob::rewarded_id() = adMobRewarded;
  Vantor_AdMob::appId() = adAppId;
}

void AdsIdsContainer::Start() { engine().DontDestroyOnLoad(&gameObject()); }

// Online, this returns at once and the arrays keep their constructor or scene values. Offline,
// full-screen ads try AdMob, then the video network, then mediation, and the switch goes on even
// if the scene had it off.
void AdsIdsContainer::InitializeAdsRemoteSettings() {
  if (engine().device().IsOnline()) return;
  Fill(adsPriorityArray, {1, 2, 0});
  Fill(rewardedAdsPriorityArray, {1, 2, 0});
  Fill(bannerAdsPriorityArray, {1, 0});
  ShowAdsFlag.store(true);
  engine().log().Error("Internet Not Reachable");
}

RINGSIDE_REGISTER_COMPONENT(AdsIdsContainer)

}  // namespace ringside
