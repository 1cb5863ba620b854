// Named "HandOff" so CI runs it under TSan.
#include "AdsAppFixture.h"
#include "ads/Vantor_AdMob.h"
#include "progress/GameDataWatchVideoStore.h"

namespace ringside {
namespace {

class RewardHandOff : public AdsApp, public ::testing::WithParamInterface<bool> {};

// AdMob's events come from the SDK's thread; the grant still runs once, on the main
// thread, whether the reward comes before or after the close.
TEST_P(RewardHandOff, AdMobRewardFromAnotherThreadGrantsOnceOnTheMainThread) {
  const bool rewardAfterClose = GetParam();
  StartGame([&](Settings& s) {
    s.Set("ads.backend.admobEventThread", true);
    s.Set("ads.backend.admobEventThreadFree", true);  // truly concurrent, as on a device
    s.Set("ads.backend.rewardAfterClose", rewardAfterClose);
  });
  engine().Instantiate(*engine().PrefabTemplate("CoinStorePanel"));
  ASSERT_TRUE(FramesUntil([] { return Vantor_AdMob::haveRewarded(); }));
  Vantor_AdMob::ShowRewarded();
  ASSERT_TRUE(FramesUntil([&] {
    return LinesWith("HandleRewardBasedVideoClosed event received") == 1 &&
           LinesWith("Reward Received") == 1;
  }));
  FramesUntil([] { return false; }, 120);  // nothing more arrives
  EXPECT_EQ(LinesWith("Reward Received"), 1);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 1);
  EXPECT_EQ(backend().Stats(AdNetwork::AdMob, AdFormat::Rewarded).rewards, 1);
}

INSTANTIATE_TEST_SUITE_P(RewardOrder, RewardHandOff, ::testing::Bool());

}  // namespace
}  // namespace ringside
