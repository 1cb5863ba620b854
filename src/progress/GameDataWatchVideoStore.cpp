/*
 * Passes a component's coin and video-counter calls straight to the stored keys, and its reset to
 * Economy, holding no state of its own.
 */
#include "progress/GameDataWatchVideoStore.h"

#include "progress/Economy.h"
#include "progress/StoredKeys.h"

namespace ringside {

// The accessors are bound as static operations and DeleteData as an instance one, matching their
// declarations.
void GameDataWatchVideoStore::Bind(TypeBuilder<GameDataWatchVideoStore>& b) {
  b.StaticOperation("GetCoins", &GameDataWatchVideoStore::GetCoins);
  b.StaticOperation("SetCoins", &GameDataWatchVideoStore::SetCoins);
  b.StaticOperation("GetWatchedVideo", &GameDataWatchVideoStore::GetWatchedVideo);
  b.StaticOperation("SetWatchedVideo", &GameDataWatchVideoStore::SetWatchedVideo);
  b.Operation("DeleteData", &GameDataWatchVideoStore::DeleteData);
}

int GameDataWatchVideoStore::GetCoins() { return keys::Coins.Get(); }

// Replaces the whole balance; no sum or range check is applied on the way.
void GameDataWatchVideoStore::SetCoins(int coins) { keys::Coins.Set(coins); }

int GameDataWatchVideoStore::GetWatchedVideo(int i) { return keys::WatchVideo.Get(i); }

void GameDataWatchVideoStore::SetWatchedVideo(int videoNo, int value) {
  keys::WatchVideo.Set(videoNo, value);
}

void GameDataWatchVideoStore::DeleteData() { Economy::DeleteData(); }

RINGSIDE_REGISTER_COMPONENT(GameDataWatchVideoStore)

}  // namespace ringside
