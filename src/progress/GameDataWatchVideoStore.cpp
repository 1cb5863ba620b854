/*
 * Reads and writes plain integers in whichever store PrefStore::Current() returns at the time of
 * the call. Nothing is cached here, and a counter that was never stored reads as 0.
 */
#include "progress/GameDataWatchVideoStore.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void GameDataWatchVideoStore::Bind(TypeBuilder<GameDataWatchVideoStore>& b) {
  b.StaticOperation("GetCoins", &GameDataWatchVideoStore::GetCoins);
  b.StaticOperation("SetCoins", &GameDataWatchVideoStore::SetCoins);
  b.StaticOperation("GetWatchedVideo", &GameDataWatchVideoStore::GetWatchedVideo);
  b.StaticOperation("SetWatchedVideo", &GameDataWatchVideoStore::SetWatchedVideo);
  b.Operation("DeleteData", &GameDataWatchVideoStore::DeleteData);
}

int GameDataWatchVideoStore::GetCoins() { return PrefStore::Current().GetInt(keys::Coins, 0); }

void GameDataWatchVideoStore::SetCoins(int coins) {
  PrefStore::Current().SetInt(keys::Coins, coins);
}

// The number goes into the key unchecked, so -1 reads "GetWatchVideo-1".
int GameDataWatchVideoStore::GetWatchedVideo(int i) {
  return PrefStore::Current().GetInt(keys::WatchVideoKey(i), 0);
}

void GameDataWatchVideoStore::SetWatchedVideo(int videoNo, int value) {
  PrefStore::Current().SetInt(keys::WatchVideoKey(videoNo), value);
}

// Afterwards GetCoins returns its default of 0, while the video counters and fighter unlocks stay
// as they were.
void GameDataWatchVideoStore::DeleteData() {
  PrefStore& store = PrefStore::Current();
  store.DeleteKey(keys::Coins);
  store.DeleteKey(keys::Guns);
  store.DeleteKey(keys::PurchasedItem);
  store.DeleteKey(keys::Ammo);
}

RINGSIDE_REGISTER_COMPONENT(GameDataWatchVideoStore)

}  // namespace ringside
