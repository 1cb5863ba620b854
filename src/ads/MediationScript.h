#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "ads/AdSdk.h"
#include "ads/MediationLog.h"
#include "platform/ads/AdEvent.h"

// What the three mediation format scripts share: attaching their handlers, their show
// buttons and the error code of their lines.
namespace ringside {

// Attaches `handler` of `script` to an SDK event list; it is dropped with the script.
template <class Script, class... Args>
void Attach(AdEvent<Args...>& event, Script& script, void (Script::*handler)(Args...)) {
  event.Add(script, [&script, handler](Args... args) { (script.*handler)(args...); });
}

// A show button: logs the press, then shows if the SDK says one is ready, else says not.
template <class... Id>
void ShowWhenReady(std::string_view pressed, bool (ironsource::IronSourceAgent::*ready)(Id...),
                   void (ironsource::IronSourceAgent::*show)(Id...), std::string_view notReady,
                   const std::type_identity_t<Id>&... instanceId) {
  MediationLog(pressed);
  ironsource::IronSourceAgent* agent = MediationAgent();
  if (agent && (agent->*ready)(instanceId...))
    (agent->*show)(instanceId...);
  else
    MediationLog(notReady);
}

// An error's code as the lines write it: decimal.
inline std::string ErrorCode(const ironsource::IronSourceError& error) {
  return std::to_string(error.getCode());
}

}  // namespace ringside
