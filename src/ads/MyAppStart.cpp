/*
 * Starts the mediation SDK straight from a component's Start and logs the steps. The key is kept
 * per thread, read from the engine's settings on first use and read again at each application
 * start, which discards a value assigned through appKey().
 */
#include "ads/MyAppStart.h"

#include "ads/AdSdk.h"
#include "ads/IronSourceManager.h"
#include "ads/MediationLog.h"
#include "platform/ads/IronSourceSdk.h"
#include "platform/engine/StaticState.h"

namespace ringside {

namespace {
std::string BuiltInKey() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->settings().Get<std::string>("ads.mediation.appKey", "") : "";
}
// The bool exists only so that the reset hook is registered during static initialization.
[[maybe_unused]] const bool resetKey =
    StaticState::OnApplicationStart([] { MyAppStart::ResetForApplicationStart(); });
}  // namespace

void MyAppStart::Bind(TypeBuilder<MyAppStart>&) {}

std::string& MyAppStart::appKey() {
  // A first call with no engine on the thread stores an empty key, which stays until the next
  // reset or assignment.
  thread_local std::string value = BuiltInKey();
  return value;
}

void MyAppStart::ResetForApplicationStart() { appKey() = BuiltInKey(); }

void MyAppStart::Start() {
  MediationLog("MyAppStart Start called");
  auto* sdk = AdSdk<ironsource::IronSource>();
  if (!sdk) return;
  sdk->configuration().setClientSideCallbacks(true);
  MediationLog("IronSource.Agent.getAdvertiserId : " + sdk->Agent().getAdvertiserId());
  MediationLog("IronSource.Agent.validateIntegration");
  sdk->Agent().validateIntegration();
  MediationLog("IronSource plugin version : " + sdk->Agent().pluginVersion());
  MediationLog("IronSource.Agent.init");
  sdk->Agent().init(appKey());
}

void MyAppStart::OnApplicationPause(bool paused) { ForwardApplicationPause(paused); }

RINGSIDE_REGISTER_COMPONENT(MyAppStart)

}  // namespace ringside
