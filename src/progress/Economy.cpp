#include "progress/Economy.h"

#include <algorithm>

#include "platform/prefs/PrefStore.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredCounter.h"
#include "progress/StoredKeys.h"

namespace ringside {

void Economy::ShowForSale(int position, int price) {
  PrefStore& prefs = PrefStore::Current();
  PrefStore::WriteGroup group(prefs);
  keys::DisIndex.Set(prefs, position);
  keys::Price.Set(prefs, price);
}

int Economy::AddAlertCoins(int amount) {
  PrefStore& prefs = PrefStore::Current();
  const int coins = StoredCounter::Add(keys::CoinsInBattle.Get(prefs), amount);
  keys::Coins.Set(prefs, coins);
  return coins;
}

Economy::MatchWin Economy::WinMatch(int hitCoins, int winReward, bool story, int levelCount) {
  PrefStore& prefs = PrefStore::Current();
  PrefStore::WriteGroup group(prefs);
  const int coins =
      StoredCounter::Add(StoredCounter::Add(hitCoins, keys::CoinsInBattle.Get(prefs)), winReward);
  keys::Coins.Set(prefs, coins);
  const int L = keys::LevelLock.Get(prefs);
  const int S = keys::SelectedLevel.Get(prefs);
  // Only winning the newest unlocked level moves the lock forward.
  if (story && S >= L) {
    // Winning the last level opens every level (the lock at the level count) and leaves
    // the story on the last level: there is no level after it to play.
    const bool last = levelCount > 0 && S >= levelCount - 1;
    keys::flag.Set(prefs, 1);
    keys::SelectedLevel.Set(prefs, last ? levelCount - 1 : StoredCounter::Add(S, 1));
    keys::LevelLock.Set(prefs, last ? std::max(L, levelCount) : StoredCounter::Add(S, 1));
  }
  return {coins, L};
}

Economy::VideoCount Economy::CountWatchedVideo(int tier, std::optional<int> needed, int reward) {
  PrefStore& prefs = PrefStore::Current();
  // The count and a payout with its reset are stored together: a tier never pays twice.
  PrefStore::WriteGroup group(prefs);
  int watched = StoredCounter::Add(keys::WatchVideo.Get(prefs, tier), 1);
  keys::WatchVideo.Set(prefs, tier, watched);
  if (!needed || watched < *needed) return {watched, false};
  keys::Coins.Set(prefs, StoredCounter::Add(keys::Coins.Get(prefs), reward));
  watched = 0;
  keys::WatchVideo.Set(prefs, tier, watched);
  return {watched, true};
}

std::optional<int> Economy::BuyInShowroom(int position, int price) {
  PrefStore& prefs = PrefStore::Current();
  const int coins = keys::Coins.Get(prefs);
  if (coins < price) return std::nullopt;
  // The fighter and its price are stored together or not at all.
  PrefStore::WriteGroup group(prefs);
  const int left = StoredCounter::Subtract(coins, price);
  keys::characterIndex.Set(prefs, position);
  const auto numbers = keys::Character.numbers();
  if (position >= numbers.min && position <= numbers.max) keys::Character.Set(prefs, position, 1);
  keys::Coins.Set(prefs, left);
  return left;
}

void Economy::FillShopWallet() {
  PrefStore& prefs = PrefStore::Current();
  const int coins = keys::Coins.Get(prefs);
  if (!keys::MyMoney.Has(prefs) || keys::MyMoney.Get(prefs) != coins)
    keys::MyMoney.Set(prefs, coins);
}

std::optional<int> Economy::NextLockedFighter(int fighterCount) {
  const PrefStore& prefs = PrefStore::Current();
  // Counted from the selection's default: position 0 is the free starter.
  int position = std::max(keys::CharactersUnlock.Get(prefs), 1);
  // Fighters bought one by one in the showroom are open already: the purchase skips them.
  while (position < fighterCount && FighterUnlocks::IsUnlocked(prefs, position)) ++position;
  if (position >= fighterCount) return std::nullopt;
  return position;
}

Economy::ShopAnswer Economy::BuyInShop(int wallet, int price, int fighterCount) {
  if (wallet < price) return ShopAnswer::TooFewCoins;
  const std::optional<int> next = NextLockedFighter(fighterCount);
  if (!next) return ShopAnswer::NothingLocked;
  PrefStore& prefs = PrefStore::Current();
  // The payment and the unlock together.
  PrefStore::WriteGroup group(prefs);
  keys::MyMoney.Set(prefs, StoredCounter::Subtract(wallet, price));
  if (price != 0) keys::Coins.Set(prefs, StoredCounter::Subtract(keys::Coins.Get(prefs), price));
  keys::CharactersUnlock.Set(prefs, *next + 1);
  return ShopAnswer::Bought;
}

void Economy::DeleteData() {
  PrefStore& prefs = PrefStore::Current();
  PrefStore::WriteGroup group(prefs);
  keys::Coins.Delete(prefs);
  keys::Guns.Delete(prefs);
  keys::PurchasedItem.Delete(prefs);
  keys::Ammo.Delete(prefs);
}

}  // namespace ringside
