#pragma once

#include "platform/ads/IronSourceSdk.h"
#include "platform/engine/Engine.h"

namespace ringside {

// The ad SDK `Sdk` of this thread's engine; null before an engine runs or where the SDK
// is not installed, and every caller then skips its work.
template <class Sdk>
Sdk* AdSdk() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->services().Get<Sdk>() : nullptr;
}

// The mediation SDK's agent, or null.
inline ironsource::IronSourceAgent* MediationAgent() {
  auto* sdk = AdSdk<ironsource::IronSource>();
  return sdk ? &sdk->Agent() : nullptr;
}

}  // namespace ringside
