/*
 * Checks how the game's progress values are named, defaulted, kept and deleted in the preference
 * store. Each test starts the application on a temporary data folder, then reads and writes
 * through the static keys and GameDataWatchVideoStore, which take no store argument and act on the
 * running application's one. A restart is played by ending one run and starting another on the
 * same folder, so what the second run sees must have come from disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"
#include "progress/GameDataWatchVideoStore.h"
#include "progress/GlobalConstant.h"
#include "progress/StoredKeys.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// RINGSIDE_CONTENT, when set, replaces the content folder of the source tree.
Settings ShippedSettings() {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  std::filesystem::path dir = content ? content : std::string(RINGSIDE_SOURCE_DIR) + "/content";
  return Settings::LoadFile((dir / "settings.json").string());
}

// One run of the application on the data folder, as after a restart.
class AppRun {
 public:
  explicit AppRun(const std::string& dataDir) : app_(ShippedSettings(), dataDir, device_) {
    app_.Begin();
  }
  PrefStore& prefs() { return app_.prefs(); }

 private:
  // Declared before app_, whose constructor takes it. Each run has a device of its own, so two
  // runs share nothing here but the data folder.
  Device device_;
  Application app_;
};

class ProgressKeysTest : public ::testing::Test {
 protected:
  // New for each test and destroyed after the test body, so it outlives the runs started there.
  TempDir dir;
};

TEST_F(ProgressKeysTest, TierCountersLiveUnderTheTierNumberInDecimal) {
  const std::pair<int, const char*> cases[] = {
      {3, "GetWatchVideo3"},   {10, "GetWatchVideo10"},   {0, "GetWatchVideo0"},
      {-1, "GetWatchVideo-1"}, {-12, "GetWatchVideo-12"}, {INT_MIN, "GetWatchVideo-2147483648"},
  };
  AppRun run(dir.str());
  for (const auto& [tier, key] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(keys::WatchVideo.NameOf(tier).view(), key);
    EXPECT_TRUE(keys::WatchVideo.Matches(key));
    EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(tier), 0);
    // The value differs from the default 0 in each case: tier 10 stores 10 / 2 + 7 = 12, tier -12
    // stores 1. The raw read below falls back to -99, which no case stores, so a key written under
    // another name would show.
    GameDataWatchVideoStore::SetWatchedVideo(tier, tier / 2 + 7);
    EXPECT_EQ(run.prefs().GetInt(key, -99), tier / 2 + 7);
    EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(tier), tier / 2 + 7);
  }
  // Tier 1 and tier 10 are different keys, so are 3 and 30.
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 0);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(30), 0);
}

TEST_F(ProgressKeysTest, TheCaseSensitivePairNeverInfluenceEachOther) {
  {
    AppRun run(dir.str());
    keys::characterIndex.Set(2);
    EXPECT_FALSE(keys::CharacterIndex.Has());
    keys::CharacterIndex.Set(5);
    EXPECT_EQ(keys::characterIndex.Get(), 2);
    keys::characterIndex.Delete();
    EXPECT_EQ(keys::CharacterIndex.Get(), 5);
  }
  // The first run has ended with its scope, so this one shows that the deletion reached the disk
  // as well as the value.
  AppRun again(dir.str());
  EXPECT_FALSE(keys::characterIndex.Has());
  EXPECT_EQ(keys::CharacterIndex.Get(), 5);
}

TEST_F(ProgressKeysTest, ValuesSurviveARestartAndTheTierChoiceDoesNot) {
  {
    AppRun run(dir.str());
    GameDataWatchVideoStore::SetCoins(900);
    GameDataWatchVideoStore::SetWatchedVideo(10, 4);
    keys::LevelLock.Set(INT_MIN);
    // Held by the game and not in the store, so the next run is back at 1.
    GlobalConstant::watchVideo() = 3;
  }
  AppRun again(dir.str());
  EXPECT_EQ(GameDataWatchVideoStore::GetCoins(), 900);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(10), 4);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 0);
  EXPECT_EQ(keys::LevelLock.Get(), INT_MIN);
  EXPECT_EQ(GlobalConstant::watchVideo(), 1);
}

TEST_F(ProgressKeysTest, DeleteDataForgetsTheBalanceAndTheOlderShopsKeysOnly) {
  AppRun run(dir.str());
  for (const StoredKey& key : {keys::Coins, keys::Guns, keys::Ammo, keys::MyMoney}) key.Set(50);
  GameDataWatchVideoStore::SetWatchedVideo(1, 2);
  // "PurchasedItem" is absent: deleting it is harmless.
  GameDataWatchVideoStore store;
  store.DeleteData();
  // Differs from the list set above by two keys: PurchasedItem was never written, and MyMoney is
  // left out because it must keep its 50.
  for (const StoredKey& key : {keys::Coins, keys::Guns, keys::PurchasedItem, keys::Ammo})
    EXPECT_FALSE(key.Has()) << key.name();
  EXPECT_EQ(keys::MyMoney.Get(), 50);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 2);
  EXPECT_EQ(GameDataWatchVideoStore::GetCoins(), 0);
}

TEST_F(ProgressKeysTest, EachReaderSeesItsOwnDefaultOfOneStoredKey) {
  AppRun run(dir.str());
  struct Case {
    StoredKey key;
    int absent;
  };
  // Some entries are two views of one stored name: Coins and CoinsInBattle read the same value but
  // answer 0 and 1 while it is absent.
  const Case cases[] = {
      {keys::Coins, 0},
      {keys::CoinsInBattle, 1},
      {keys::SelectedLevel, 0},
      {keys::SelectedLevelReported, 1},
      {keys::CharacterIndex, 0},
      {keys::CharacterIndexStepBack, 1},
      {keys::CharactersUnlock, 1},
      {keys::MyMoney, 1},
      {keys::Price, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key.Get(), c.absent) << c.key.name();
  // A second default reads and writes the same stored value.
  keys::SelectedLevelReported.Set(4);
  EXPECT_EQ(keys::SelectedLevel.Get(), 4);
  keys::Coins.Set(7);
  EXPECT_EQ(keys::CoinsInBattle.Get(), 7);
}

TEST_F(ProgressKeysTest, TheTableKnowsEveryGameKeyAndNoOther) {
  std::set<std::string_view> names;
  for (const StoredKey& key : keys::All()) {
    // The insertion fails on a repeated name, so a key that only gives another default to a listed
    // name cannot be in the table too.
    EXPECT_TRUE(names.insert(key.name()).second) << key.name() << " twice";
    EXPECT_TRUE(key.InRange(key.absent())) << key.name();
  }
  EXPECT_EQ(keys::Find("CoinsX"), std::nullopt);
  EXPECT_EQ(keys::Find("Framework.Music"), std::nullopt);
  // Stops the test on an empty result, which the next line would dereference.
  ASSERT_TRUE(keys::Find("RateUS"));
  EXPECT_EQ(keys::Find("RateUS")->range.max, 1);
  // Family names only in the form the game writes them.
  for (const char* name : {"GetWatchVideo3", "GetWatchVideo10", "GetWatchVideo-1", "character7"})
    EXPECT_TRUE(keys::Find(name)) << name;
  // A family name must be what NameOf would write for its number: 3 gives "3" and never "03", 0
  // has no sign, and nothing may be lacking or left over after the digits.
  for (const char* name : {"GetWatchVideo", "GetWatchVideo03", "GetWatchVideo-0", "character1x"})
    EXPECT_FALSE(keys::Find(name)) << name;
}

}  // namespace
}  // namespace ringside
