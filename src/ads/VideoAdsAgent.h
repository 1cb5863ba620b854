#pragma once

#include <string>

#include "platform/engine/EngineAll.h"

namespace ringside {

// Lets controls show the video network's placements directly, outside the waterfall.
// Its results only log: no coins are paid through it.
class VideoAdsAgent : public Component {
 public:
  VideoAdsAgent();
  static void Bind(TypeBuilder<VideoAdsAgent>& b);
  static Ref<VideoAdsAgent>& VideoAdsAgentInstance();

  std::string androidGameId;
  bool testMode = false;

  void CallAwake();
  void ShowVideoAd();
  void ShowRewarded();
  void ShowInterstitial();
  void ShowBanner();
  bool HaveVideoAdd();
  bool HaveRewardedAdd();
  bool HaveInterstitialAdd();
  bool HaveBannerAdd();

 private:
  void ShowAd(const std::string& zone);
  void AdCallbackhandler(int result);
  bool IsReady(const std::string& zone);
};

}  // namespace ringside
