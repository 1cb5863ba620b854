#pragma once

#include <climits>
#include <optional>

namespace ringside {

// The game's rules for coins and unlocks, one operation per game event. An operation that
// changes several stored keys writes them in one write group: they reach the file
// together or not at all. Screens and widgets call these; the keys are in StoredKeys.h.
// Sums stop at the ends of the 32-bit range (StoredCounter).
class Economy {
 public:
  // A fighter shown for sale (the selection's carousel, the shop's list): its display
  // position and its price.
  static void ShowForSale(int position, int price);

  // Coins of a battle alert, added to the balance as the battle HUD reads it (from 1 while
  // absent). Returns the new balance.
  static int AddAlertCoins(int amount);

  // A match won by player 1: the balance grows by the HUD's running coins and the reward;
  // in story mode, winning the newest open level opens the next one, and winning the last
  // level (of `levelCount`) opens them all and stays on it.
  struct MatchWin {
    int coins;            // the new balance
    int levelLockBefore;  // "LevelLock" as it was
  };
  static MatchWin WinMatch(int hitCoins, int winReward, bool story, int levelCount);

  // One finished rewarded video toward `tier`: counted, and when the count reaches
  // `needed` the tier pays `reward` and starts again. A tier without a count or a reward
  // (`needed` empty) is counted and pays nothing.
  struct VideoCount {
    int watched;  // the tier's count afterwards
    bool paid;
  };
  static VideoCount CountWatchedVideo(int tier, std::optional<int> needed, int reward);

  // The showroom's unlock of fighter `position` for `price`, paid from the stored balance as
  // it is now. Returns the remaining balance, or nothing (no change) when it is short.
  static std::optional<int> BuyInShowroom(int position, int price);

  // The shop sells for coins: opening it fills its wallet "MyMoney" from the balance.
  static void FillShopWallet();
  // The shop's purchase: `price` is paid from `wallet` (and from the balance it was filled
  // from), and the next fighter the player sees locked in the selection's order opens.
  // `fighterCount` is the number of fighters the selection shows (unbounded without one).
  enum class ShopAnswer { Bought, TooFewCoins, NothingLocked };
  static ShopAnswer BuyInShop(int wallet, int price, int fighterCount = INT_MAX);
  // The display position the shop's next purchase opens, or nothing when every one of
  // `fighterCount` fighters is open.
  static std::optional<int> NextLockedFighter(int fighterCount = INT_MAX);

  // The video store's data reset: the balance and an older shop's keys.
  static void DeleteData();
};

}  // namespace ringside
