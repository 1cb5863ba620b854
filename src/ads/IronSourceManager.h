#pragma once

#include <string>

#include "platform/engine/EngineAll.h"

namespace ringside {

class ShowBannerIronSourceScript;
class ShowInterstitialIronSourceScript;
class ShowIronSourceRewardedVideoScript;

// Starts the mediation SDK with the app key, forwards pause and resume, and holds the
// three format components. One per run; survives scene loads.
class IronSourceManager : public Component {
 public:
  IronSourceManager();
  static void Bind(TypeBuilder<IronSourceManager>& b);
  static Ref<IronSourceManager>& instance();
  static IronSourceManager* Instance();  // searches the loaded scenes when empty

  std::string appKey;  // a secret: never logged
  Ref<ShowIronSourceRewardedVideoScript> showRewardedVideoScript;
  Ref<ShowInterstitialIronSourceScript> showInterstitialScript;
  Ref<ShowBannerIronSourceScript> showBannerScript;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Initialize();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();
  void ShowInterstitialAd();
  void LoadInterstitialAd();
  void ShowRewardedAd();

 private:
  Routine InitializeSubManagers();
};

// "OnApplicationPause = True" / "= False", then the flag to the SDK.
void ForwardApplicationPause(bool paused);

}  // namespace ringside
