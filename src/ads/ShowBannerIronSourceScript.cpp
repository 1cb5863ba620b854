/*
 * Drives a mediation banner through load, display, hide and destroy. Loading passes on the size
 * and position held in the component's fields; the other three steps go to the agent without
 * arguments. Initialize is where the banner events get attached, so until it has run no event
 * reaches a handler. The size arrives from scene data through the codec, which accepts four names
 * and throws on anything else. When the SDK or the agent is missing, the methods return without
 * doing anything.
 */
#include "ads/ShowBannerIronSourceScript.h"

#include "ads/MediationScript.h"

namespace ringside {

// The text is compared exactly with each size's description, so "SMART" is found on the fourth
// pass while "smart" is refused. out is written only on a match and keeps its old value when the
// exception is thrown.
void FieldCodec<ironsource::IronSourceBannerSize>::Read(ironsource::IronSourceBannerSize& out,
                                                        const nlohmann::json& v,
                                                        ReferenceResolver*) {
  using Size = ironsource::IronSourceBannerSize;
  if (v.is_string()) {
    for (const Size& size : {Size::BANNER(), Size::LARGE(), Size::RECTANGLE(), Size::SMART()}) {
      if (size.description == v.get<std::string>()) {
        out = size;
        return;
      }
    }
  }
  // Reached by an unknown name and by JSON that is no string. dump() keeps the quotes of a string,
  // so the message tells 5 from "5".
  throw FieldError(
      "expected a banner size \"BANNER\", \"LARGE\", \"RECTANGLE\" or \"SMART\", got " + v.dump());
}

void ShowBannerIronSourceScript::Bind(TypeBuilder<ShowBannerIronSourceScript>& b) {
  b.Field("ironSourceBannerSize", &ShowBannerIronSourceScript::ironSourceBannerSize)
      .Field("ironSourceBannerPosition", &ShowBannerIronSourceScript::ironSourceBannerPosition);
  b.Operation("Initialize", &ShowBannerIronSourceScript::Initialize)
      .Operation("LoadIronSourceBannner", &ShowBannerIronSourceScript::LoadIronSourceBannner)
      .Operation("ShowIronSourceBanner", &ShowBannerIronSourceScript::ShowIronSourceBanner)
      .Operation("HideIronSourceBanner", &ShowBannerIronSourceScript::HideIronSourceBanner)
      .Operation("DestroyIronSourceBanner", &ShowBannerIronSourceScript::DestroyIronSourceBanner);
}

void ShowBannerIronSourceScript::Initialize() {
  auto* sdk = AdSdk<ironsource::IronSource>();
  if (!sdk) return;
  using S = ShowBannerIronSourceScript;
  auto& ev = sdk->events();
  Attach(ev.onBannerAdLoadedEvent, *this, &S::BannerAdLoadedEvent);
  Attach(ev.onBannerAdLoadFailedEvent, *this, &S::BannerAdLoadFailedEvent);
  Attach(ev.onBannerAdClickedEvent, *this, &S::BannerAdClickedEvent);
  Attach(ev.onBannerAdScreenPresentedEvent, *this, &S::BannerAdScreenPresentedEvent);
  Attach(ev.onBannerAdScreenDismissedEvent, *this, &S::BannerAdScreenDismissedEvent);
  Attach(ev.onBannerAdLeftApplicationEvent, *this, &S::BannerAdLeftApplicationEvent);
}

// Both fields are read at the time of the call, so a change made after loading reaches the agent
// with the next load.
void ShowBannerIronSourceScript::LoadIronSourceBannner() {
  if (auto* agent = MediationAgent())
    agent->loadBanner(ironSourceBannerSize, ironSourceBannerPosition);
}

void ShowBannerIronSourceScript::ShowIronSourceBanner() {
  if (auto* agent = MediationAgent()) agent->displayBanner();
}

void ShowBannerIronSourceScript::HideIronSourceBanner() {
  if (auto* agent = MediationAgent()) agent->hideBanner();
}

void ShowBannerIronSourceScript::DestroyIronSourceBanner() {
  if (auto* agent = MediationAgent()) agent->destroyBanner();
}

RINGSIDE_REGISTER_COMPONENT(ShowBannerIronSourceScript)

}  // namespace ringside
