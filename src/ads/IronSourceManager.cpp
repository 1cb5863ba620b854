/*
 * Starts the mediation SDK and passes banner, interstitial and rewarded calls on to three format
 * components. Awake claims the thread's single instance, Start keeps the object across scene loads
 * and calls Initialize, and a routine sets up the interstitial and banner components one second
 * later. The key has to be in appKey before Start; AdsIdsContainer writes it during its own Awake.
 * A load, show, hide or destroy call does nothing when its component reference is empty.
 */
#include "ads/IronSourceManager.h"

#include "ads/AdSdk.h"
#include "ads/MediationLog.h"
#include "ads/ShowBannerIronSourceScript.h"
#include "ads/ShowInterstitialIronSourceScript.h"
#include "ads/ShowIronSourceRewardedVideoScript.h"
#include "platform/ads/IronSourceSdk.h"

namespace ringside {

// Shared with MyAppStart. The line is logged even when there is no SDK agent to tell.
void ForwardApplicationPause(bool paused) {
  MediationLog(paused ? "OnApplicationPause = True" : "OnApplicationPause = False");
  if (auto* agent = MediationAgent()) agent->onApplicationPause(paused);
}

IronSourceManager::IronSourceManager() {
  if (Engine* engine = Engine::CurrentOrNull())
    appKey = engine->settings().Get<std::string>("ads.mediation.appKey", "");
}

void IronSourceManager::Bind(TypeBuilder<IronSourceManager>& b) {
  b.Field("appKey", &IronSourceManager::appKey)
      .Field("showRewardedVideoScript", &IronSourceManager::showRewardedVideoScript)
      .Field("showInterstitialScript", &IronSourceManager::showInterstitialScript)
      .Field("showBannerScript", &IronSourceManager::showBannerScript);
  b.Operation("Initialize", &IronSourceManager::Initialize)
      .Operation("LoadBannerAd", &IronSourceManager::LoadBannerAd)
      .Operation("ShowBannerAd", &IronSourceManager::ShowBannerAd)
      .Operation("HideBannerAd", &IronSourceManager::HideBannerAd)
      .Operation("DestroyBannerAd", &IronSourceManager::DestroyBannerAd)
      .Operation("ShowInterstitialAd", &IronSourceManager::ShowInterstitialAd)
      .Operation("LoadInterstitialAd", &IronSourceManager::LoadInterstitialAd)
      .Operation("ShowRewardedAd", &IronSourceManager::ShowRewardedAd);
}

Ref<IronSourceManager>& IronSourceManager::instance() {
  thread_local Ref<IronSourceManager> value;
  return value;
}

IronSourceManager* IronSourceManager::Instance() {
  // The found manager is kept, so the scene search is repeated only while the slot is empty.
  // Callers still have to expect null.
  if (!instance()) {
    if (Engine* engine = Engine::CurrentOrNull())
      instance() = engine->FindObjectOfType<IronSourceManager>();
  }
  return instance().Get();
}

void IronSourceManager::Awake() {
  if (!instance()) {
    instance() = this;
  } else if (instance().Get() != this) {
    // Instance() may have stored this very component before its Awake ran, which is why identity
    // is compared first: only a different holder makes this object a duplicate.
    engine().Destroy(&gameObject());
  }
}

void IronSourceManager::Start() {
  engine().DontDestroyOnLoad(&gameObject());
  Initialize();
}

void IronSourceManager::OnApplicationPause(bool paused) { ForwardApplicationPause(paused); }

void IronSourceManager::Initialize() {
  auto* sdk = AdSdk<ironsource::IronSource>();
  if (sdk) {
    // Set before init, so the callback mode is in place when the SDK starts.
    sdk->configuration().setClientSideCallbacks(true);
    sdk->Agent().getAdvertiserId();
    sdk->Agent().validateIntegration();
    sdk->Agent().init(appKey);
  }
  // Started with or without an SDK. Each call of Initialize starts another routine.
  StartRoutine(InitializeSubManagers());
}

Routine IronSourceManager::InitializeSubManagers() {
  WaitForSeconds wait{1.0};
  co_await wait;
  // The references are tested after the wait, so a component assigned during that second is still
  // initialized. The rewarded component gets no call here.
  if (showInterstitialScript) showInterstitialScript->Initialize();
  if (showBannerScript) showBannerScript->Initialize();
}

void IronSourceManager::LoadBannerAd() {
  if (showBannerScript) showBannerScript->LoadIronSourceBannner();
}
void IronSourceManager::ShowBannerAd() {
  if (showBannerScript) showBannerScript->ShowIronSourceBanner();
}
void IronSourceManager::HideBannerAd() {
  if (showBannerScript) showBannerScript->HideIronSourceBanner();
}
void IronSourceManager::DestroyBannerAd() {
  if (showBannerScript) showBannerScript->DestroyIronSourceBanner();
}
void IronSourceManager::ShowInterstitialAd() {
  if (showInterstitialScript) showInterstitialScript->ShowIronSourceInterstitial();
}
void IronSourceManager::LoadInterstitialAd() {
  if (showInterstitialScript) showInterstitialScript->LoadIronSourceInterstitial();
}
void IronSourceManager::ShowRewardedAd() {
  if (showRewardedVideoScript) showRewardedVideoScript->ShowIronSourceRewardedVideo();
}

RINGSIDE_REGISTER_COMPONENT(IronSourceManager)

}  // namespace ringside
