#pragma once

#include <string>
#include <vector>

#include "platform/ads/VideoAdsSdk.h"
#include "platform/engine/EngineAll.h"

namespace ringside {

class SoundManagerAdsCaller;

// The rewarded-video store: up to four tiers, each paying its coins once its number of
// watched videos is reached. Game time stops while the store is open, and only then: every
// way out (its close button, the panel hidden by the menu's back button, a scene change,
// the application pausing) closes it and lets time run again.
class WatchVideoStore : public Component {
 public:
  static void Bind(TypeBuilder<WatchVideoStore>& b);

  std::vector<int> numberOfvideo;
  std::vector<int> watchVideoReward;
  std::vector<Ref<Text>> watchedVideosCountText;
  std::vector<Ref<Text>> TotalWatchVideoText;
  std::vector<Ref<Text>> rewardTextWatchVideo;
  Ref<Text> money;
  Ref<GameObject> videoStore;
  Ref<GameObject> mainPannel;
  Ref<SoundManagerAdsCaller> soundmanager;  // found when first active
  Ref<GameObject> erroPanel;
  // Optional (scene): what came of the last video counted, for the player to read (the
  // coins it paid, or how many more the tier needs); cleared when the store changes page.
  Ref<Text> rewardMessage;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  void WatchVideoBtnClicked(int value);
  // The free-coins button: as a watch button, but the video comes from the first network
  // of the remote rewarded order that has one ready (the ad dispatcher's waterfall).
  void FreeCoinsBtnClicked(int value);
  void BtnClick(std::string name);
  void ShowRewardedAd();
  void HandleShowResult(int result);
  void WatchVideoSuccess(int videoNo);
  void UpdateWatchedVideosCountText();
  void UpdateTotalWatchedVideosCountText();

 private:
  void OpenStore();
  void CloseStore();
  // Online: `value` becomes the selected tier. Offline: the error panel instead.
  bool SelectTier(int value);
  void WriteMoney();
  void ClearMessage();
  void ClickSound();

  bool open_ = false;  // the video store is shown and game time stopped by it
};

}  // namespace ringside
