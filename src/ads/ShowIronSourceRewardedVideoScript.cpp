/*
 * Shows rewarded videos through the mediation SDK and credits the player when one is watched.
 * Start subscribes the component to the SDK's ordinary and demand-only events; the bound
 * operations then load or show an ad through the agent, and the outcome comes back later as one of
 * those events. Only the ordinary rewarded event leads to a grant, and it is passed to the main
 * thread first. The other handlers log or do nothing.
 */
#include "ads/ShowIronSourceRewardedVideoScript.h"

#include "ads/MainThreadHandOff.h"
#include "ads/MediationScript.h"
#include "progress/RewardedVideoRoad.h"

namespace ringside {

// The strings are given apart from the C++ names, so renaming a method leaves the name it is bound
// under unchanged. The event handlers are not bound, since Start hands them to the SDK directly.
void ShowIronSourceRewardedVideoScript::Bind(TypeBuilder<ShowIronSourceRewardedVideoScript>& b) {
  b.Operation("ShowIronSourceRewardedVideo",
              &ShowIronSourceRewardedVideoScript::ShowIronSourceRewardedVideo)
      .Operation("LoadDemandOnlyRewardedVideo",
                 &ShowIronSourceRewardedVideoScript::LoadDemandOnlyRewardedVideo)
      .Operation("ShowDemandOnlyRewardedVideo",
                 &ShowIronSourceRewardedVideoScript::ShowDemandOnlyRewardedVideo);
}

void ShowIronSourceRewardedVideoScript::Start() {
  auto* sdk = AdSdk<ironsource::IronSource>();
  // With no SDK nothing is subscribed, so no reward can arrive through this component.
  if (!sdk) return;
  using S = ShowIronSourceRewardedVideoScript;
  auto& ev = sdk->events();
  Attach(ev.onRewardedVideoAdOpenedEvent, *this, &S::RewardedVideoAdOpenedEvent);
  Attach(ev.onRewardedVideoAdClosedEvent, *this, &S::RewardedVideoAdClosedEvent);
  Attach(ev.onRewardedVideoAvailabilityChangedEvent, *this,
         &S::RewardedVideoAvailabilityChangedEvent);
  Attach(ev.onRewardedVideoAdStartedEvent, *this, &S::RewardedVideoAdStartedEvent);
  Attach(ev.onRewardedVideoAdEndedEvent, *this, &S::RewardedVideoAdEndedEvent);
  // The grant touches the scene: handed to the main thread if the SDK ever calls from
  // elsewhere, and only while this component lives.
  Engine* engine = &this->engine();
  // The reward may be handled after the event has returned, when the component can already be
  // gone, so the handler carries a Ref it can test and not a bare this.
  Ref<ShowIronSourceRewardedVideoScript> self(this);
  ev.onRewardedVideoAdRewardedEvent.Add(*this,
                                        [engine, self](const ironsource::IronSourcePlacement& p) {
                                          // The placement is copied into the inner lambda: p is a
                                          // reference passed in for the event, and the handed-over
                                          // work may run later.
                                          OnMainThread(engine, [self, p] {
                                            // Tested here and not in the outer lambda, since the
                                            // component could be destroyed between the event and
                                            // this point.
                                            if (self) self->RewardedVideoAdRewardedEvent(p);
                                          });
                                        });
  Attach(ev.onRewardedVideoAdShowFailedEvent, *this, &S::RewardedVideoAdShowFailedEvent);
  Attach(ev.onRewardedVideoAdClickedEvent, *this, &S::RewardedVideoAdClickedEvent);
  Attach(ev.onRewardedVideoAdOpenedDemandOnlyEvent, *this,
         &S::RewardedVideoAdOpenedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdClosedDemandOnlyEvent, *this,
         &S::RewardedVideoAdClosedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdLoadedDemandOnlyEvent, *this,
         &S::RewardedVideoAdLoadedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdRewardedDemandOnlyEvent, *this,
         &S::RewardedVideoAdRewardedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdShowFailedDemandOnlyEvent, *this,
         &S::RewardedVideoAdShowFailedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdClickedDemandOnlyEvent, *this,
         &S::RewardedVideoAdClickedDemandOnlyEvent);
  Attach(ev.onRewardedVideoAdLoadFailedDemandOnlyEvent, *this,
         &S::RewardedVideoAdLoadFailedDemandOnlyEvent);
}

void ShowIronSourceRewardedVideoScript::ShowIronSourceRewardedVideo() {
  using Agent = ironsource::IronSourceAgent;
  // The readiness check and the show call go in as pointers to agent members, together with the
  // texts for the log.
  ShowWhenReady("ShowRewardedVideoButtonClicked", &Agent::isRewardedVideoAvailable,
                &Agent::showRewardedVideo, "IronSource.Agent.isRewardedVideoAvailable - False");
}

void ShowIronSourceRewardedVideoScript::LoadDemandOnlyRewardedVideo() {
  // Logged before the agent is looked up, so the press shows in the log even when there is no
  // agent and the load is skipped.
  MediationLog("LoadDemandOnlyRewardedVideoButtonClicked");
  if (auto* agent = MediationAgent()) agent->loadISDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
}

void ShowIronSourceRewardedVideoScript::ShowDemandOnlyRewardedVideo() {
  using Agent = ironsource::IronSourceAgent;
  // Takes the same route as ShowIronSourceRewardedVideo, with REWARDED_INSTANCE_ID added at the
  // end. It has to be the id that LoadDemandOnlyRewardedVideo loads, or the check would ask about
  // a different ad.
  ShowWhenReady("ShowDemandOnlyRewardedVideoButtonClicked",
                &Agent::isISDemandOnlyRewardedVideoAvailable, &Agent::showISDemandOnlyRewardedVideo,
                "IronSource.Agent.isISDemandOnlyRewardedVideoAvailable - False",
                REWARDED_INSTANCE_ID);
}

void ShowIronSourceRewardedVideoScript::RewardedVideoAdOpenedEvent() {
  MediationLog("I got RewardedVideoAdOpenedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClosedEvent() {
  MediationLog("I got RewardedVideoAdClosedEvent");
}
// Nothing is remembered from a change of availability; ShowIronSourceRewardedVideo hands over the
// agent's own check at the time of the press.
void ShowIronSourceRewardedVideoScript::RewardedVideoAvailabilityChangedEvent(bool) {}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdStartedEvent() {
  MediationLog("I got RewardedVideoAdStartedEvent");
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdEndedEvent() {
  MediationLog("I got RewardedVideoAdEndedEvent");
}
// The placement is ignored, so its reward name and amount play no part in the call to
// RewardedVideoRoad.
void ShowIronSourceRewardedVideoScript::RewardedVideoAdRewardedEvent(
    const ironsource::IronSourcePlacement&) {
  RewardedVideoRoad::Watched();
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdShowFailedEvent(
    const ironsource::IronSourceError& error) {
  MediationLog("I got RewardedVideoAdShowFailedEvent, code :  " + ErrorCode(error) +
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
               ", code :  " + ErrorCode(error) + ", description : " + error.getDescription());
}
void ShowIronSourceRewardedVideoScript::RewardedVideoAdClickedDemandOnlyEvent(
    const std::string& instanceId) {
  MediationLog("I got RewardedVideoAdClickedDemandOnlyEvent for instance: " + instanceId);
}
// A failed load is not tried again from here; the next attempt is the next
// LoadDemandOnlyRewardedVideo call.
void ShowIronSourceRewardedVideoScript::RewardedVideoAdLoadFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got RewardedVideoAdLoadFailedDemandOnlyEvent for instance: " + instanceId +
               ", code :  " + ErrorCode(error) + ", description : " + error.getDescription());
}

RINGSIDE_REGISTER_COMPONENT(ShowIronSourceRewardedVideoScript)

}  // namespace ringside
