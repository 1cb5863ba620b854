/*
 * Loads and shows interstitials through the mediation agent, in a regular and a demand-only form,
 * and logs what the SDK reports about them. The regular calls take no id, while the demand-only
 * ones name an instance, and the two forms have separate events. Start attaches the handlers and
 * Initialize starts a regular load, so Start has to come first if the outcome of that load is to
 * be logged. No readiness flag is kept here; the agent is asked whenever the answer is needed.
 */
#include "ads/ShowInterstitialIronSourceScript.h"

#include "ads/MediationScript.h"

namespace ringside {

void ShowInterstitialIronSourceScript::Bind(TypeBuilder<ShowInterstitialIronSourceScript>& b) {
  // The strings are the names the methods are registered under, so renaming a method leaves its
  // registered name as it was. The event handlers are not registered, as they are reached through
  // Start.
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
  // Without an SDK no handler is attached and no event will be logged, though the load methods
  // still look for an agent on their own.
  auto* sdk = AdSdk<ironsource::IronSource>();
  if (!sdk) return;
  using S = ShowInterstitialIronSourceScript;
  auto& ev = sdk->events();
  Attach(ev.onInterstitialAdReadyEvent, *this, &S::InterstitialAdReadyEvent);
  Attach(ev.onInterstitialAdLoadFailedEvent, *this, &S::InterstitialAdLoadFailedEvent);
  Attach(ev.onInterstitialAdShowSucceededEvent, *this, &S::InterstitialAdShowSucceededEvent);
  Attach(ev.onInterstitialAdShowFailedEvent, *this, &S::InterstitialAdShowFailedEvent);
  Attach(ev.onInterstitialAdClickedEvent, *this, &S::InterstitialAdClickedEvent);
  Attach(ev.onInterstitialAdOpenedEvent, *this, &S::InterstitialAdOpenedEvent);
  Attach(ev.onInterstitialAdClosedEvent, *this, &S::InterstitialAdClosedEvent);
  // From here on the events mostly belong to the demand-only form, whose handlers also receive the
  // instance id. They do not stand in for the regular ones above, so both sets are needed.
  Attach(ev.onInterstitialAdReadyDemandOnlyEvent, *this, &S::InterstitialAdReadyDemandOnlyEvent);
  Attach(ev.onInterstitialAdLoadFailedDemandOnlyEvent, *this,
         &S::InterstitialAdLoadFailedDemandOnlyEvent);
  Attach(ev.onInterstitialAdShowFailedDemandOnlyEvent, *this,
         &S::InterstitialAdShowFailedDemandOnlyEvent);
  Attach(ev.onInterstitialAdClickedDemandOnlyEvent, *this,
         &S::InterstitialAdClickedDemandOnlyEvent);
  Attach(ev.onInterstitialAdOpenedDemandOnlyEvent, *this, &S::InterstitialAdOpenedDemandOnlyEvent);
  Attach(ev.onInterstitialAdClosedDemandOnlyEvent, *this, &S::InterstitialAdClosedDemandOnlyEvent);
  Attach(ev.onInterstitialAdRewardedEvent, *this, &S::InterstitialAdRewardedEvent);
}

void ShowInterstitialIronSourceScript::Initialize() { LoadIronSourceInterstitial(); }

void ShowInterstitialIronSourceScript::LoadIronSourceInterstitial() {
  // Written before the agent is looked up, so the line appears in the log even when there is no
  // agent to load with.
  MediationLog("LoadInterstitialButtonClicked");
  if (auto* agent = MediationAgent()) agent->loadInterstitial();
}

bool ShowInterstitialIronSourceScript::IsIronSourceInterstitialAvailable() {
  // A missing agent counts as "not available"; the && stops before anything is called through a
  // null pointer.
  auto* agent = MediationAgent();
  return agent && agent->isInterstitialReady();
}

void ShowInterstitialIronSourceScript::ShowIronSourceInterstitial() {
  using Agent = ironsource::IronSourceAgent;
  // Hands over the readiness test and the show call as member pointers, with the text for the
  // request and the text for a negative test. Both pointers must belong to the same form: pairing
  // isInterstitialReady with showISDemandOnlyInterstitial would test one ad and show another.
  ShowWhenReady("ShowInterstitialButtonClicked", &Agent::isInterstitialReady,
                &Agent::showInterstitial, "IronSource.Agent.isInterstitialReady - False");
}

void ShowInterstitialIronSourceScript::LoadDemandOnlyInterstitial() {
  MediationLog("LoadDemandOnlyInterstitialButtonClicked");
  // ShowDemandOnlyInterstitial uses the same id for its test and its show call, so an ad loaded
  // here under another id would not be the one it asks about.
  if (auto* agent = MediationAgent()) agent->loadISDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void ShowInterstitialIronSourceScript::ShowDemandOnlyInterstitial() {
  using Agent = ironsource::IronSourceAgent;
  // The id at the end is the argument that the demand-only agent functions take and the regular
  // ones do not.
  ShowWhenReady("ShowDemandOnlyInterstitialButtonClicked", &Agent::isISDemandOnlyInterstitialReady,
                &Agent::showISDemandOnlyInterstitial,
                "IronSource.Agent.isISDemandOnlyInterstitialReady - False",
                INTERSTITIAL_INSTANCE_ID);
}

void ShowInterstitialIronSourceScript::InterstitialAdReadyEvent() {
  MediationLog("I got InterstitialAdReadyEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdLoadFailedEvent(
    const ironsource::IronSourceError& error) {
  // The error is read here and not stored, so its code and description survive only in this log
  // line. No new load is started after a failure.
  MediationLog("I got InterstitialAdLoadFailedEvent, code: " + ErrorCode(error) +
               ", description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdShowSucceededEvent() {
  MediationLog("I got InterstitialAdShowSucceededEvent");
}
void ShowInterstitialIronSourceScript::InterstitialAdShowFailedEvent(
    const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdShowFailedEvent, code :  " + ErrorCode(error) +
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
  // With instance "0" the text contains "for instance: 0, error code: ", which lets failures of
  // different instances be told apart.
  MediationLog("I got InterstitialAdLoadFailedDemandOnlyEvent for instance: " + instanceId +
               ", error code: " + ErrorCode(error) +
               ",error description : " + error.getDescription());
}
void ShowInterstitialIronSourceScript::InterstitialAdShowFailedDemandOnlyEvent(
    const std::string& instanceId, const ironsource::IronSourceError& error) {
  MediationLog("I got InterstitialAdShowFailedDemandOnlyEvent for instance: " + instanceId +
               ", error code :  " + ErrorCode(error) +
               ",error description : " + error.getDescription());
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
// Logs only; unlike the rewarded event of the video component, it runs no reward grant.
void ShowInterstitialIronSourceScript::InterstitialAdRewardedEvent() {
  MediationLog("I got InterstitialAdRewardedEvent");
}

RINGSIDE_REGISTER_COMPONENT(ShowInterstitialIronSourceScript)

}  // namespace ringside
