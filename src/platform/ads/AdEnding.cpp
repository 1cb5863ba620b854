/*
 * Settles an ad's ending once, when it is constructed, and counts its reward and tap there, so
 * Report only replays the stored outcome.
 */
#include "platform/ads/AdEnding.h"

namespace ringside {

AdEnding::AdEnding(AdBackend& backend, AdNetwork network, AdFormat format, ViewerAction action,
                   bool pays)
    : rewarded_(pays && WatchedToEnd(action)),
      tapped_(action == ViewerAction::Tap || action == ViewerAction::Leave),
      leftApp_(action == ViewerAction::Leave),
      rewardAfterClose_(backend.RewardAfterClose()) {
  // Reporting twice would not count twice, but constructing twice would.
  if (rewarded_) backend.CountReward(network, format);
  if (tapped_) backend.CountClick(network, format);
}

}  // namespace ringside
