/*
 * Runs the store where watched videos earn coins. A button click saves the chosen tier in
 * GlobalConstant before a video is asked for, and the payment arrives later through
 * WatchVideoSuccess, which counts the video and refreshes the labels. Opening the store stops game
 * time, so each way of leaving it has to set the time scale back, and open_ records whether that
 * is still owed.
 */
#include "rewards/WatchVideoStore.h"

#include <string_view>

#include "progress/Economy.h"
#include "progress/GameDataWatchVideoStore.h"
#include "progress/GlobalConstant.h"
#include "progress/RewardedVideoRoad.h"
#include "rewards/SoundManagerAdsCaller.h"

namespace ringside {

namespace {

void WriteNumber(Text* label, int value, std::string_view prefix = {}) {
  if (label) label->SetNumber(value, prefix);
}

// Gives null for an index past the end, which WriteNumber ignores, so a scene may have fewer
// labels than tiers.
Text* At(const std::vector<Ref<Text>>& labels, std::size_t i) {
  return i < labels.size() ? labels[i].Get() : nullptr;
}

}  // namespace

void WatchVideoStore::Bind(TypeBuilder<WatchVideoStore>& b) {
  b.Field("numberOfvideo", &WatchVideoStore::numberOfvideo)
      .Field("watchVideoReward", &WatchVideoStore::watchVideoReward)
      .Field("watchedVideosCountText", &WatchVideoStore::watchedVideosCountText)
      .Field("TotalWatchVideoText", &WatchVideoStore::TotalWatchVideoText)
      .Field("rewardTextWatchVideo", &WatchVideoStore::rewardTextWatchVideo)
      .Field("money", &WatchVideoStore::money)
      .Field("videoStore", &WatchVideoStore::videoStore)
      .Field("mainPannel", &WatchVideoStore::mainPannel)
      .Field("soundmanager", &WatchVideoStore::soundmanager)
      .Field("erroPanel", &WatchVideoStore::erroPanel);
  b.Operation("WatchVideoBtnClicked", &WatchVideoStore::WatchVideoBtnClicked)
      .Operation("FreeCoinsBtnClicked", &WatchVideoStore::FreeCoinsBtnClicked)
      .Operation("BtnClick", &WatchVideoStore::BtnClick)
      .Operation("ShowRewardedAd", &WatchVideoStore::ShowRewardedAd)
      .Operation("HandleShowResult", &WatchVideoStore::HandleShowResult)
      .Operation("WatchVideoSuccess", &WatchVideoStore::WatchVideoSuccess)
      .Operation("UpdateWatchedVideosCountText", &WatchVideoStore::UpdateWatchedVideosCountText)
      .Operation("UpdateTotalWatchedVideosCountText",
                 &WatchVideoStore::UpdateTotalWatchedVideosCountText);
}

void WatchVideoStore::Start() {
  UpdateWatchedVideosCountText();
  WriteMoney();
  UpdateTotalWatchedVideosCountText();
  for (std::size_t i = 0; i < watchVideoReward.size(); ++i)
    WriteNumber(At(rewardTextWatchVideo, i), watchVideoReward[i], "$");
  // Replaces the bound value with the one found in the scene; if there is none, clicks are silent.
  soundmanager = engine().FindObjectOfType<SoundManagerAdsCaller>();
}

// Written each frame, so coins earned or spent elsewhere show without a call to the store.
void WatchVideoStore::Update() { WriteMoney(); }

// The tier must be saved before the video is shown, because the grant reads it when the reward
// arrives. The click sounds even when being offline stopped the rest.
void WatchVideoStore::WatchVideoBtnClicked(int value) {
  if (SelectTier(value)) ShowRewardedAd();
  ClickSound();
}

// Same tier selection as WatchVideoBtnClicked, but RewardedVideoRoad shows the video instead of
// this store's own request for kPlacement.
void WatchVideoStore::FreeCoinsBtnClicked(int value) {
  if (SelectTier(value)) RewardedVideoRoad::ShowByRemoteOrder();
  ClickSound();
}

bool WatchVideoStore::SelectTier(int value) {
  if (!engine().device().IsOnline()) {
    if (erroPanel) erroPanel->SetActive(true);
    return false;  // the selected tier stays as it was
  }
  GlobalConstant::watchVideo() = value;
  return true;
}

// Each button is told apart by its name, and a name not listed here does nothing, not even a
// sound.
void WatchVideoStore::BtnClick(std::string name) {
  if (name == "BtnWatchVideoPannel") {
    OpenStore();
    ClickSound();
    WriteMoney();
  } else if (name == "btnCancel") {
    CloseStore();
    ClickSound();
  } else if (name == "btnErrorOk") {
    if (erroPanel) erroPanel->SetActive(false);
    ClickSound();
  }
}

// Leaving the store without its close button still closes it: a stopped game would
// never run another fixed step (menus ignore input, delays never fire).
void WatchVideoStore::OnDisable() {
  // Without this check, disabling a store that was never opened would set the time scale to 1 and
  // bring up the main panel.
  if (!open_) return;
  if (gameObject().IsDestroyed()) {
    // A scene change: the panels go with the scene, only the time scale stays behind.
    open_ = false;
    engine().SetTimeScale(1);
    return;
  }
  CloseStore();
}

// Only going to the background closes the store; on return it stays closed with time running.
void WatchVideoStore::OnApplicationPause(bool paused) {
  if (paused && open_) CloseStore();
}

void WatchVideoStore::OpenStore() {
  open_ = true;
  engine().SetTimeScale(0);
  if (videoStore) videoStore->SetActive(true);
  if (mainPannel) mainPannel->SetActive(false);
}

// Time runs at 1 again even when something else had stopped it before the store opened.
void WatchVideoStore::CloseStore() {
  // Cleared before the panels change, so if hiding videoStore disables this component, OnDisable
  // returns at once and does not close the store a second time.
  open_ = false;
  engine().SetTimeScale(1);
  if (videoStore) videoStore->SetActive(false);
  if (mainPannel) mainPannel->SetActive(true);
}

void WatchVideoStore::ShowRewardedAd() {
  auto* video = engine().services().Get<videoads::Advertisement>();
  // When no video is ready the click has no further effect, though the selected tier stays saved.
  if (!video || !video->IsReady(RewardedVideoRoad::kPlacement)) return;
  // The result can come after the scene has gone, so the callback holds a Ref and checks it
  // instead of using a bare `this`.
  Ref<WatchVideoStore> self(this);
  video->Show(RewardedVideoRoad::kPlacement,
              videoads::ShowOptions::For(*this, [self](videoads::ShowResult result) {
                if (self) self->HandleShowResult(static_cast<int>(result));
              }));
}

// Turns the number back into the enum and hands it on; nothing is paid in this method itself.
void WatchVideoStore::HandleShowResult(int result) {
  RewardedVideoRoad::HandleShowResult(static_cast<videoads::ShowResult>(result),
                                      RewardedVideoRoad::GrantOrder::BeforeLine);
}

void WatchVideoStore::WatchVideoSuccess(int videoNo) {
  // Must come before the cast, which would turn -1 into a huge unsigned index.
  if (videoNo < 0) return;
  const auto tier = static_cast<std::size_t>(videoNo);
  // Both lists must have the tier. With four video counts but three rewards, tier 3 is unknown and
  // goes to Economy with no video count and a reward of 0.
  const bool known = tier < numberOfvideo.size() && tier < watchVideoReward.size();
  const Economy::VideoCount count =
      Economy::CountWatchedVideo(videoNo, known ? std::optional(numberOfvideo[tier]) : std::nullopt,
                                 known ? watchVideoReward[tier] : 0);
  // A scene without this tier: the video is counted, nothing can be paid.
  if (!known)
    engine().log().Error("WatchVideoStore: tier " + std::to_string(videoNo) +
                         " has no video count or reward");
  // Shows the count that Economy returned, so the label follows the stored progress and not a sum
  // kept here. The coins are written after the payment for the same reason.
  WriteNumber(At(watchedVideosCountText, tier), count.watched);
  WriteMoney();
}

// The label's position is the tier number under which the watched count is stored.
void WatchVideoStore::UpdateWatchedVideosCountText() {
  for (std::size_t i = 0; i < watchedVideosCountText.size(); ++i)
    WriteNumber(watchedVideosCountText[i].Get(),
                GameDataWatchVideoStore::GetWatchedVideo(static_cast<int>(i)));
}

// Stops at the shorter list, so labels without a video count keep their text from the scene.
void WatchVideoStore::UpdateTotalWatchedVideosCountText() {
  for (std::size_t i = 0; i < TotalWatchVideoText.size() && i < numberOfvideo.size(); ++i)
    WriteNumber(TotalWatchVideoText[i].Get(), numberOfvideo[i]);
}

void WatchVideoStore::WriteMoney() {
  WriteNumber(money.Get(), GameDataWatchVideoStore::GetCoins());
}

void WatchVideoStore::ClickSound() {
  if (soundmanager) soundmanager->btnClickSound();
}

RINGSIDE_REGISTER_COMPONENT(WatchVideoStore)

}  // namespace ringside
