/*
 * Checks what buying a fighter does to the stored progress. Each test writes starting values
 * through the keys, buys, and reads the outcome back through the keys or the store. The shop opens
 * the lowest locked position and moves the count in CharactersUnlock past it, while the showroom
 * marks one chosen fighter in Character; the search for the next locked fighter heeds both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"
#include "progress/Economy.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"

namespace ringside {
namespace {

class EconomyTest : public ::testing::Test {
 protected:
  static constexpr int kFighters = 8;
  Device device;
  // The initializer uses device, so device has to be declared first.
  Engine engine{EngineConfig{}, Settings{}, device};
  std::shared_ptr<PrefStore> prefs = std::make_shared<PrefStore>();
  void SetUp() override { engine.services().Provide<PrefStore>(prefs); }
};

TEST_F(EconomyTest, ShopPurchaseOnAFreshFolderOpensTheFirstLockedFighter) {
  // The selection was never shown: "CharactersUnlock" is absent, which the selection
  // reads as 1 (the free starter). The purchase must open position 1, not re-open 0.
  keys::Coins.Set(400);
  Economy::FillShopWallet();
  EXPECT_EQ(keys::MyMoney.Get(), 400);
  ASSERT_EQ(Economy::BuyInShop(400, 300, kFighters), Economy::ShopAnswer::Bought);
  EXPECT_EQ(keys::CharactersUnlock.Get(), 2);
  EXPECT_TRUE(FighterUnlocks::IsUnlocked(*prefs, 1));
  EXPECT_FALSE(FighterUnlocks::IsUnlocked(*prefs, 2));
  // Paid from the wallet and from the balance it shows.
  EXPECT_EQ(keys::MyMoney.Get(), 100);
  EXPECT_EQ(keys::Coins.Get(), 100);
}

TEST_F(EconomyTest, ShopPurchaseSkipsFightersBoughtInTheShowroom) {
  keys::CharactersUnlock.Set(2);
  keys::Character.Set(2, 1);
  keys::Character.Set(3, 1);
  // A count of 2 opens positions 0 and 1, and 2 and 3 carry marks of their own, so 4 is the first
  // one locked; buying it stores 4 + 1 = 5.
  EXPECT_EQ(Economy::NextLockedFighter(kFighters), 4);
  ASSERT_EQ(Economy::BuyInShop(0, 0, kFighters), Economy::ShopAnswer::Bought);
  EXPECT_EQ(keys::CharactersUnlock.Get(), 5);
  EXPECT_TRUE(FighterUnlocks::IsUnlocked(*prefs, 4));
}

TEST_F(EconomyTest, RefusedShopPurchasesChangeNothing) {
  // Compares the whole store, so a stray write to any key fails the test.
  const auto stored = [this] { return prefs->All(); };
  keys::MyMoney.Set(299);
  keys::Coins.Set(299);
  auto before = stored();
  EXPECT_EQ(Economy::BuyInShop(299, 300, kFighters), Economy::ShopAnswer::TooFewCoins);
  EXPECT_EQ(stored(), before);
  // Every fighter open already: a purchase would pay for nothing.
  keys::CharactersUnlock.Set(kFighters);
  before = stored();
  EXPECT_EQ(Economy::NextLockedFighter(kFighters), std::nullopt);
  // Price 0 rules out a lack of coins as the reason for the refusal.
  EXPECT_EQ(Economy::BuyInShop(299, 0, kFighters), Economy::ShopAnswer::NothingLocked);
  EXPECT_EQ(stored(), before);
}

TEST_F(EconomyTest, ShowroomPurchasePaysFromTheBalanceAsItIsNow) {
  keys::Coins.Set(900);
  EXPECT_EQ(Economy::BuyInShowroom(3, 500), 400);
  EXPECT_EQ(keys::Character.Get(3), 1);
  EXPECT_EQ(keys::characterIndex.Get(), 3);
  EXPECT_EQ(keys::Coins.Get(), 400);
  // One coin short: 401 against the 400 left by the first purchase.
  EXPECT_EQ(Economy::BuyInShowroom(4, 401), std::nullopt);
  EXPECT_EQ(keys::Character.Get(4), 0);
  EXPECT_EQ(keys::characterIndex.Get(), 3);
  EXPECT_EQ(keys::Coins.Get(), 400);
}

}  // namespace
}  // namespace ringside
