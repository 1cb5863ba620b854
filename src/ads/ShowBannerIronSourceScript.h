/*
 * Declares a banner component whose size and position are stored as fields and handed to the SDK
 * on loading, along with the codec that keeps the size as text. The event handlers have empty
 * bodies, so a banner event changes no state here.
 */
#pragma once

#include "platform/ads/IronSourceSdk.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

// The SDK's banner sizes by name in scene files: "BANNER", "LARGE", "RECTANGLE", "SMART".
template <>
struct FieldCodec<ironsource::IronSourceBannerSize> {
  static void Read(ironsource::IronSourceBannerSize& out, const nlohmann::json& v,
                   ReferenceResolver*);
  // Gives the same description text that Read compares with, so a size written as "LARGE" reads
  // back as LARGE.
  static nlohmann::json Write(const ironsource::IronSourceBannerSize& v) { return v.description; }
  // A size refers to no scene object, so there is nothing to remap.
  static void Remap(ironsource::IronSourceBannerSize&, const RemapTable&) {}
};

// Loads, shows, hides and destroys the mediation banner.
class ShowBannerIronSourceScript : public Component {
 public:
  static void Bind(TypeBuilder<ShowBannerIronSourceScript>& b);

  ironsource::IronSourceBannerSize ironSourceBannerSize = ironsource::IronSourceBannerSize::SMART();
  ironsource::IronSourceBannerPosition ironSourceBannerPosition =
      ironsource::IronSourceBannerPosition::TOP;

  void Initialize();
  void LoadIronSourceBannner();
  void ShowIronSourceBanner();
  void HideIronSourceBanner();
  void DestroyIronSourceBanner();

  void BannerAdLoadedEvent() {}
  void BannerAdLoadFailedEvent(const ironsource::IronSourceError&) {}
  void BannerAdClickedEvent() {}
  void BannerAdScreenPresentedEvent() {}
  void BannerAdScreenDismissedEvent() {}
  void BannerAdLeftApplicationEvent() {}
};

}  // namespace ringside
