/*
 * Passes a completed rewarded video on to the current scene's store, with the tier read from
 * GlobalConstant because the grant itself carries no arguments.
 */
#include "rewards/Data_Container.h"

#include "progress/GlobalConstant.h"
#include "progress/RewardedVideoRoad.h"
#include "rewards/WatchVideoStore.h"

namespace ringside {

void Data_Container::Bind(TypeBuilder<Data_Container>& b) {
  b.StaticOperation("RewardedAdWatched", &Data_Container::RewardedAdWatched);
}

void Data_Container::Start() { engine().DontDestroyOnLoad(&gameObject()); }

void Data_Container::RewardedAdWatched() {
  Engine& engine = Engine::Current();
  engine.log().Info("Reward Received");
  WatchVideoStore* store = engine.FindObjectOfType<WatchVideoStore>();
  if (!store) return;  // no store in this scene: the reward is dropped
  const int tier = GlobalConstant::watchVideo();
  // Tiers 0 to 3 are paid through the store; a value such as -1 or 4 is ignored without a log
  // line.
  if (tier >= 0 && tier <= 3) store->WatchVideoSuccess(tier);
}

RINGSIDE_REGISTER_COMPONENT(Data_Container)

namespace {
// Exists for its initialiser, which installs the grant during static initialisation, without
// waiting for a Data_Container object.
[[maybe_unused]] const bool grantInstalled =
    RewardedVideoRoad::InstallGrant(&Data_Container::RewardedAdWatched);
}

}  // namespace ringside
