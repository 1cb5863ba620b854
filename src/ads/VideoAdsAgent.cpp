/*
 * Initializes the video ad network, reports whether its placements are ready and shows them.
 * CallAwake starts the SDK and settles which agent is the instance; the Have and Show operations
 * go through IsReady and ShowAd with a placement name, and the result of a show comes back to
 * AdCallbackhandler, which logs it.
 */
#include "ads/VideoAdsAgent.h"

#include "ads/AdSdk.h"
#include "platform/ads/VideoAdsSdk.h"
#include "progress/RewardedVideoRoad.h"

namespace ringside {

void VideoAdsAgent::Bind(TypeBuilder<VideoAdsAgent>& b) {
  b.Field("androidGameId", &VideoAdsAgent::androidGameId)
      .Field("testMode", &VideoAdsAgent::testMode);
  b.Operation("CallAwake", &VideoAdsAgent::CallAwake)
      .Operation("ShowVideoAd", &VideoAdsAgent::ShowVideoAd)
      .Operation("ShowRewarded", &VideoAdsAgent::ShowRewarded)
      .Operation("ShowInterstitial", &VideoAdsAgent::ShowInterstitial)
      .Operation("ShowBanner", &VideoAdsAgent::ShowBanner)
      .Operation("HaveVideoAdd", &VideoAdsAgent::HaveVideoAdd)
      .Operation("HaveRewardedAdd", &VideoAdsAgent::HaveRewardedAdd)
      .Operation("HaveInterstitialAdd", &VideoAdsAgent::HaveInterstitialAdd)
      .Operation("HaveBannerAdd", &VideoAdsAgent::HaveBannerAdd);
}

// An agent can be built while no engine is current; its game id then stays empty until it is set
// through the bound field.
VideoAdsAgent::VideoAdsAgent() {
  if (Engine* engine = Engine::CurrentOrNull())
    androidGameId = engine->settings().Get<std::string>("ads.video.gameId", "");
}

Ref<VideoAdsAgent>& VideoAdsAgent::VideoAdsAgentInstance() {
  thread_local Ref<VideoAdsAgent> value;
  return value;
}

// The first agent to call this becomes the instance. A second one finds another agent there and
// destroys its own game object, while a repeated call by the first leaves the instance as it is.
void VideoAdsAgent::CallAwake() {
  if (auto* sdk = AdSdk<videoads::Advertisement>()) sdk->Initialize(androidGameId, testMode);
  if (!VideoAdsAgentInstance())
    VideoAdsAgentInstance() = this;
  else if (VideoAdsAgentInstance().Get() != this)
    engine().Destroy(&gameObject());
}

void VideoAdsAgent::ShowVideoAd() { ShowAd("video"); }
void VideoAdsAgent::ShowRewarded() { ShowAd(RewardedVideoRoad::kPlacement); }
void VideoAdsAgent::ShowInterstitial() { ShowAd("interstitial"); }
void VideoAdsAgent::ShowBanner() { ShowAd("banner"); }

bool VideoAdsAgent::HaveVideoAdd() { return IsReady("video"); }
bool VideoAdsAgent::HaveRewardedAdd() { return IsReady(RewardedVideoRoad::kPlacement); }
bool VideoAdsAgent::HaveInterstitialAdd() { return IsReady("interstitial"); }
bool VideoAdsAgent::HaveBannerAdd() { return IsReady("banner"); }

bool VideoAdsAgent::IsReady(const std::string& zone) {
  auto* sdk = AdSdk<videoads::Advertisement>();
  if (!sdk) return false;
  return zone.empty() ? sdk->IsReady() : sdk->IsReady(zone);
}

void VideoAdsAgent::ShowAd(const std::string& zone) {
  auto* sdk = AdSdk<videoads::Advertisement>();
  if (!sdk) return;
  // The result may arrive after the agent was destroyed, so the callback holds a Ref and tests it
  // before the call.
  Ref<VideoAdsAgent> self(this);
  auto options = videoads::ShowOptions::For(*this, [self](videoads::ShowResult result) {
    if (self) self->AdCallbackhandler(static_cast<int>(result));
  });
  if (zone.empty()) {
    if (sdk->IsReady()) sdk->Show(options);  // the default placement
    return;
  }
  // An ad that is not ready is dropped here without a log line or a callback.
  if (sdk->IsReady(zone)) sdk->Show(zone, options);
}

void VideoAdsAgent::AdCallbackhandler(int result) {
  switch (static_cast<videoads::ShowResult>(result)) {
    case videoads::ShowResult::Failed:
      engine().log().Info("I swear this has never happened to me before");
      break;
    case videoads::ShowResult::Skipped:
      engine().log().Info("Ad skipped. Son, I am dissapointed in you");
      break;
    case videoads::ShowResult::Finished:
      engine().log().Info("Ad Finished. Rewarding player...");
      break;
  }
}

RINGSIDE_REGISTER_COMPONENT(VideoAdsAgent)

}  // namespace ringside
