#include "ads/ShowInterstitialIronSourceScript.h"

#include "ads/MediationLog.h"

namespace ringside {

namespace {
ironsource::IronSource* Sdk() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->services().Get<ironsource::IronSource>() : nullptr;
}
std::string Code(const ironsource::IronSourceError& e) { return std::to_string(e.getCode()); }
}  // namespace

void ShowInterstitialIronSourceScript::Bind(TypeBuilder<ShowInterstitialIronSourceScript>& b) {
  b.Operation("Initialize", &ShowInterstitialIronSourceScript::Initialize)
      .Operation("LoadIronSourceInterstitial",
                 &ShowInterstitialIronSourceScript::LoadIronSourceInterstitial)
      .Operation("IsIronSourceInterstitialAvailable",
                 &ShowInterstitialIronSourceScript::IsIronSourceInterstitialAvailable)
      .Operation("ShowIronSourceInterstitial",
                 &ShowInterstitialIronSourceScript::ShowIronSourceInterstitial)
      .Operation("LoadDemandOnlyInterstitial",
                 &ShowInterstitialIronSourceScript::LoadDemandOnlyInterstitial)
      .Operation("ShowDemandOnlyInterstitial",
                 &ShowInterstitialIronSourceScript::ShowDemandOnlyInterstitial);
}

void ShowInterstitialIronSourceScript::Start() {
  ironsource::IronSource* sdk = Sdk();
  if (!sdk) return;
  using Error = const ironsource::IronSourceError&;
  using Id = const std::string&;
  auto& ev = sdk->events();
  ev.onInterstitialAdReadyEvent.Add(*this, [this] { InterstitialAdReadyEvent(); });
  ev.onInterstitialAdLoadFailedEvent.Add(*this,
                                         [this](Error e) { InterstitialAdLoadFailedEvent(e); });
  ev.onInterstitialAdShowSucceededEvent.Add(*this, [this] { InterstitialAdShowSucceededEvent(); });
  ev.onInterstitialAdShowFailedEvent.Add(*this,
                                         [this](Error e) { InterstitialAdShowFailedEvent(e); });
  ev.onInterstitialAdClickedEvent.Add(*this, [this] { InterstitialAdClickedEvent(); });
  ev.onInterstitialAdOpenedEvent.Add(*this, [this] { InterstitialAdOpenedEvent(); });
  ev.onInterstitialAdClosedEvent.Add(*this, [this] { InterstitialAdClosedEvent(); });
  ev.onInterstitialAdReadyDemandOnlyEvent.Add(
      *this, [this](Id id) { InterstitialAdReadyDemandOnlyEvent(id); });
  ev.onInterstitialAdLoadFailedDemandOnlyEvent.Add(
      *this, [this](Id id, Error e) { InterstitialAdLoadFailedDemandOnlyEvent(id, e); });
  ev.onInterstitialAdShowFailedDemandOnlyEvent.Add(
      *this, [this](Id id, Error e) { InterstitialAdShowFailedDemandOnlyEvent(id, e); });
  ev.onInterstitialAdClickedDemandOnlyEvent.Add(
      *this, [this](Id id) { InterstitialAdClickedDemandOnlyEvent(id); });
  ev.onInterstitialAdOpenedDemandOnlyEvent.Add(
      *this, [this](Id id) { InterstitialAdOpenedDemandOnlyEvent(id); });
  ev.onInterstitialAdClosedDemandOnlyEvent.Add(
      *this, [this](Id id) { InterstitialAdClosedDemandOnlyEvent(id); });
  ev.onInterstitialAdRewardedEvent.Add(*this, [this] { InterstitialAdRewardedEvent(); });
}

void ShowInterstitialIronSourceScript::Initialize() { LoadIronSourceInterstitial(); }

void ShowInterstitialIronSourceScript::LoadIronSourceInterstitial() {
  MediationLog("LoadInterstitialButtonClicked");
  if (auto* sdk = Sdk()) sdk->Agent().loadInterstitial();
}

bool ShowInterstitialIronSourceScript::IsIronSourceInterstitialAvailable() {
  auto* sdk = Sdk();
  return sdk && sdk->Agent().isInterstitialReady();
}

void ShowInterstitialIronSourceScript::ShowIronSourceInterstitial() {
  MediationLog("ShowInterstitialButtonClicked");
  auto* sdk = Sdk();
  if (sdk && sdk->Agent().isInterstitialReady())
    sdk->Agent().showInterstitial();
  else
    MediationLog("IronSource.Agent.isInterstitialReady - False");
}

void ShowInterstitialIronSourceScript::LoadDemandOnlyInterstitial() {
  MediationLog("LoadDemandOnlyInterstitialButtonClicked");
  if (auto* sdk = Sdk()) sdk->Agent().loadISDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void ShowInterstitialIronSourceScript::ShowDemandOnlyInterstitial() {
  MediationLog("ShowDemandOnlyInterstitialButtonClicked");
  auto* sdk = Sdk();
  if (sdk && sdk->Agent().isISDemandOnlyInterstitialReady(INTERSTITIAL_INSTANCE_ID))
    sdk->Agent().showISDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
  else
    MediationLog("IronSource.Agent.isISDemandOnlyInterstitialReady - False");
}

void ShowInterstitialIronSourceScript::InterstitialAdReadyEvent() {
  MediationLog("I got InterstitialAdReadyEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdLoadFailedEvent(
    const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdLoadFailedEvent, code: " + Code(error) +
               ", description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdShowSucceededEvent() {
  MediationLog("I got InterstitialAdShowSucceededEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdShowFailedEvent(
    const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdShowFailedEvent, code :  " + Code(error) +
               ", description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdClickedEvent() {
  MediationLog("I got InterstitialAdClickedEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdOpenedEvent() {
  MediationLog("I got InterstitialAdOpenedEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdClosedEvent() {
  MediationLog("I got InterstitialAdClosedEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdReadyDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got InterstitialAdReadyDemandOnlyEvent for instance: " + instanceId);
}
void ShowInterstitialIronSourceScript::InterstitialAdLoadFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdLoadFailedDemandOnlyEvent for instance: " + instanceId +
               ", error code: " + Code(error) + ",error description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdShowFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdShowFailedDemandOnlyEvent for instance: " + instanceId +
               ", error code :  " + Code(error) + ",error description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdClickedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got InterstitialAdClickedDemandOnlyEvent for instance: " + instanceId);
}
void ShowInterstitialIronSourceScript::InterstitialAdOpenedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got InterstitialAdOpenedDemandOnlyEvent for instance: " + instanceId);
}
void ShowInterstitialIronSourceScript::InterstitialAdClosedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got InterstitialAdClosedDemandOnlyEvent for instance: " + instanceId);
}
void ShowInterstitialIronSourceScript::InterstitialAdRewardedEvent() {
  MediationLog("I got InterstitialAdRewardedEvent");
}

RINGSIDE_REGISTER_COMPONENT(ShowInterstitialIronSourceScript)

}  // namespace ringside
