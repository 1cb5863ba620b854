#include "ads/ShowIronSourceRewardedVideoScript.h"

#include "ads/MainThreadHandOff.h"
#include "ads/MediationLog.h"
#include "rewards/Data_Container.h"

namespace ringside {

namespace {
ironsource::IronSource* Sdk() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->services().Get<ironsource::IronSource>() : nullptr;
}
std::string Code(const ironsource::IronSourceError& e) { return std::to_string(e.getCode()); }
}  // namespace

void ShowIronSourceRewardedVideoScript::Bind(TypeBuilder<ShowIronSourceRewardedVideoScript>& b) {
  b.Operation("ShowIronSourceRewardedVideo",
              &ShowIronSourceRewardedVideoScript::ShowIronSourceRewardedVideo)
      .Operation("LoadDemandOnlyRewardedVideo",
                 &ShowIronSourceRewardedVideoScript::LoadDemandOnlyRewardedVideo)
      .Operation("ShowDemandOnlyRewardedVideo",
                 &ShowIronSourceRewardedVideoScript::ShowDemandOnlyRewardedVideo);
}

void ShowIronSourceRewardedVideoScript::Start() {
  ironsource::IronSource* sdk = Sdk();
  if (!sdk) return;
  using Error = const ironsource::IronSourceError&;
  using Placement = const ironsource::IronSourcePlacement&;
  using Id = const std::string&;
  auto& ev = sdk->events();
  ev.onRewardedVideoAdOpenedEvent.Add(*this, [this] { RewardedVideoAdOpenedEvent(); });
  ev.onRewardedVideoAdClosedEvent.Add(*this, [this] { RewardedVideoAdClosedEvent(); });
  ev.onRewardedVideoAvailabilityChangedEvent.Add(
      *this, [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
  ev.onRewardedVideoAdStartedEvent.Add(*this, [this] { RewardedVideoAdStartedEvent(); });
  ev.onRewardedVideoAdEndedEvent.Add(*this, [this] { RewardedVideoAdEndedEvent(); });
  // The grant touches the scene: handed to the main thread if the SDK ever calls from
  // elsewhere, and only while this component lives.
  Engine* engine = &this->engine();
  Ref<ShowIronSourceRewardedVideoScript> self(this);
  ev.onRewardedVideoAdRewardedEvent.Add(*this, [engine, self](Placement p) {
    OnMainThread(engine, [self, p] {
      if (self) self->RewardedVideoAdRewardedEvent(p);
    });
  });
  ev.onRewardedVideoAdShowFailedEvent.Add(*this,
                                          [this](Error e) { RewardedVideoAdShowFailedEvent(e); });
  ev.onRewardedVideoAdClickedEvent.Add(*this,
                                       [this](Placement p) { RewardedVideoAdClickedEvent(p); });
  ev.onRewardedVideoAdOpenedDemandOnlyEvent.Add(
      *this, [this](Id id) { RewardedVideoAdOpenedDemandOnlyEvent(id); });
  ev.onRewardedVideoAdClosedDemandOnlyEvent.Add(
      *this, [this](Id id) { RewardedVideoAdClosedDemandOnlyEvent(id); });
  ev.onRewardedVideoAdLoadedDemandOnlyEvent.Add(
      *this, [this](Id id) { RewardedVideoAdLoadedDemandOnlyEvent(id); });
  ev.onRewardedVideoAdRewardedDemandOnlyEvent.Add(
      *this, [this](Id id) { RewardedVideoAdRewardedDemandOnlyEvent(id); });
  ev.onRewardedVideoAdShowFailedDemandOnlyEvent.Add(
      *this, [this](Id id, Error e) { RewardedVideoAdShowFailedDemandOnlyEvent(id, e); });
  ev.onRewardedVideoAdClickedDemandOnlyEvent.Add(
      *this, [this](Id id) { RewardedVideoAdClickedDemandOnlyEvent(id); });
  ev.onRewardedVideoAdLoadFailedDemandOnlyEvent.Add(
      *this, [this](Id id, Error e) { RewardedVideoAdLoadFailedDemandOnlyEvent(id, e); });
}

void ShowIronSourceRewardedVideoScript::ShowIronSourceRewardedVideo() {
  MediationLog("ShowRewardedVideoButtonClicked");
  auto* sdk = Sdk();
  if (sdk && sdk->Agent().isRewardedVideoAvailable())
    sdk->Agent().showRewardedVideo();
  else
    MediationLog("IronSource.Agent.isRewardedVideoAvailable - False");
}

void ShowIronSourceRewardedVideoScript::LoadDemandOnlyRewardedVideo() {
  MediationLog("LoadDemandOnlyRewardedVideoButtonClicked");
  if (auto* sdk = Sdk()) sdk->Agent().loadISDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
}

void ShowIronSourceRewardedVideoScript::ShowDemandOnlyRewardedVideo() {
  MediationLog("ShowDemandOnlyRewardedVideoButtonClicked");
  auto* sdk = Sdk();
  if (sdk && sdk->Agent().isISDemandOnlyRewardedVideoAvailable(REWARDED_INSTANCE_ID))
    sdk->Agent().showISDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
  else
    MediationLog("IronSource.Agent.isISDemandOnlyRewardedVideoAvailable - False");
}

void ShowIronSourceRewardedVideoScript::RewardedVideoAdOpenedEvent() {
  MediationLog("I got RewardedVideoAdOpenedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClosedEvent() {
  MediationLog("I got RewardedVideoAdClosedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAvailabilityChangedEvent(bool) {}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdStartedEvent() {
  MediationLog("I got RewardedVideoAdStartedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdEndedEvent() {
  MediationLog("I got RewardedVideoAdEndedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdRewardedEvent(
    const ironsource::IronSourcePlacement&) {
  Data_Container::RewardedAdWatched();
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdShowFailedEvent(
    const ironsource::IronSourceError& error) {
  MediationLog("I got RewardedVideoAdShowFailedEvent, code :  " + Code(error) +
               ", description : " + error.getDescription());
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClickedEvent(
    const ironsource::IronSourcePlacement& placement) {
  MediationLog("I got RewardedVideoAdClickedEvent, name = " + placement.getRewardName());
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdOpenedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdOpenedDemandOnlyEvent for instance: " + instanceId);
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClosedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdClosedDemandOnlyEvent for instance: " + instanceId);
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdLoadedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdLoadedDemandOnlyEvent for instance: " + instanceId);
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdRewardedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdRewardedDemandOnlyEvent for instance: " + instanceId);
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdShowFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got RewardedVideoAdShowFailedDemandOnlyEvent for instance: " + instanceId +
               ", code :  " + Code(error) + ", description : " + error.getDescription());
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClickedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdClickedDemandOnlyEvent for instance: " + instanceId);
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdLoadFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got RewardedVideoAdLoadFailedDemandOnlyEvent for instance: " + instanceId +
               ", code :  " + Code(error) + ", description : " + error.getDescription());
}

RINGSIDE_REGISTER_COMPONENT(ShowIronSourceRewardedVideoScript)

}  // namespace ringside
