#include "ads/ShowBannerIronSourceScript.h"

namespace ringside {

namespace {
ironsource::IronSource* Sdk() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->services().Get<ironsource::IronSource>() : nullptr;
}
}  // namespace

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
  ironsource::IronSource* sdk = Sdk();
  if (!sdk) return;
  auto& events = sdk->events();
  events.onBannerAdLoadedEvent.Add(*this, [this] { BannerAdLoadedEvent(); });
  events.onBannerAdLoadFailedEvent.Add(
      *this, [this](const ironsource::IronSourceError& e) { BannerAdLoadFailedEvent(e); });
  events.onBannerAdClickedEvent.Add(*this, [this] { BannerAdClickedEvent(); });
  events.onBannerAdScreenPresentedEvent.Add(*this, [this] { BannerAdScreenPresentedEvent(); });
  events.onBannerAdScreenDismissedEvent.Add(*this, [this] { BannerAdScreenDismissedEvent(); });
  events.onBannerAdLeftApplicationEvent.Add(*this, [this] { BannerAdLeftApplicationEvent(); });
}

void ShowBannerIronSourceScript::LoadIronSourceBannner() {
  if (auto* sdk = Sdk()) sdk->Agent().loadBanner(ironSourceBannerSize, ironSourceBannerPosition);
}

void ShowBannerIronSourceScript::ShowIronSourceBanner() {
  if (auto* sdk = Sdk()) sdk->Agent().displayBanner();
}

void ShowBannerIronSourceScript::HideIronSourceBanner() {
  if (auto* sdk = Sdk()) sdk->Agent().hideBanner();
}

void ShowBannerIronSourceScript::DestroyIronSourceBanner() {
  if (auto* sdk = Sdk()) sdk->Agent().destroyBanner();
}

RINGSIDE_REGISTER_COMPONENT(ShowBannerIronSourceScript)

}  // namespace ringside
