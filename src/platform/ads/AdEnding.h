#pragma once

#include "platform/ads/AdBackend.h"

namespace ringside {

// How a full-screen ad that was displayed ends, in the order all three stand-ins report
// it: the reward (if it pays and was watched to the end; before or after the close, as
// the backend says), the viewer's tap on it, leaving the app from it, then the close.
class AdEnding {
 public:
  // Counts the reward and the tap in the backend's statistics.
  AdEnding(AdBackend& backend, AdNetwork network, AdFormat format, ViewerAction action, bool pays);

  bool rewarded() const { return rewarded_; }
  bool tapped() const { return tapped_; }
  bool leftApp() const { return leftApp_; }

  template <class Reward, class Tap, class Leave, class Close>
  void Report(Reward reward, Tap tap, Leave leave, Close close) const {
    if (rewarded_ && !rewardAfterClose_) reward();
    if (tapped_) tap();
    if (leftApp_) leave();
    close();
    if (rewarded_ && rewardAfterClose_) reward();
  }

 private:
  bool rewarded_;
  bool tapped_;
  bool leftApp_;
  bool rewardAfterClose_;
};

}  // namespace ringside
