#pragma once

#include "platform/ads/VideoAdsSdk.h"

namespace ringside {

// Where the coin store (rewards/) and the ad networks (ads/) meet, so that neither
// includes the other: the store asks here for a video by the remote rewarded order, and
// every network that showed a rewarded video to its end reports it here, which reaches the
// one reward grant. Each side installs its half when the program starts, as component
// types register themselves.
class RewardedVideoRoad {
 public:
  // The video network's rewarded placement, wherever it is shown.
  static constexpr const char* kPlacement = "rewardedVideo";

  // The rewards side: the grant of a video watched to the end.
  static bool InstallGrant(void (*grant)());
  // The ads side: the rewarded waterfall over the remote order, from its first network.
  static bool InstallWaterfall(void (*showByOrder)());

  // The coin store's request: a video from the first network of the remote rewarded order
  // that has one ready. Nothing without an ad dispatcher in the scene.
  static void ShowByRemoteOrder();
  // A network's report of a rewarded video watched to the end (on the main thread).
  static void Watched();

  // The video network's result for a rewarded video, whoever showed it: the line, and for
  // a finished video the grant. The store's video reaches the grant before its line, the
  // dispatcher's after it.
  enum class GrantOrder { BeforeLine, AfterLine };
  static void HandleShowResult(videoads::ShowResult result, GrantOrder order);
};

}  // namespace ringside
