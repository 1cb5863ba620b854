#pragma once

#include "platform/engine/EngineAll.h"

namespace ringside {

// The one place the game asks for an ad: walks the container's priority arrays and
// shows the first network that has one ready. One per scene that needs ads.
class ShowAdsController : public Component {
 public:
  static void Bind(TypeBuilder<ShowAdsController>& b);
  static Ref<ShowAdsController>& instance();
  static ShowAdsController* Instance();  // searches the loaded scenes when empty

  Prefab adscaller;  // a copy starts the static-ad waterfall (AdsCallingManager)

  void Awake() override;
  void Start() override;

  void ShowStaticAd(int arrayIndex);
  void ShowRewardedAd(int arrayIndex);
  void RequestBanner();
  void InstantiateAdsCaller();

  bool IsIronSourceStaticAvailable();
  void ShowIronSourceStatic();
  bool IsIronSourceRewardedAvailable();
  void ShowIronSourceRewarded();
  void ShowVideoNetworkStaticAd();
  bool IsVideoNetworkRewardedAdAvailable();
  void ShowVideoNetworkRewardedAd();
  bool IsAdmobRewardedReady();
  void ShowAdmobRewardedAd();
  bool IsAdmobInterstitialReady();
  void ShowAdmobInterstitial();

 private:
  void HandleShowResult(int result);
  template <class F>
  void Guarded(F work);
};

}  // namespace ringside
