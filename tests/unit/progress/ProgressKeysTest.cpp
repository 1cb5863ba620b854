/*
 * Checks which preference keys the progress values are stored under and which values outlive a
 * restart. The static calls of GameDataWatchVideoStore take no store, so each test first starts an
 * AppRun and then compares their results with that run's prefs(). A restart is played by letting
 * one AppRun go out of scope and building another on the same folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"
#include "progress/GameDataWatchVideoStore.h"
#include "progress/GlobalConstant.h"
#include "progress/PrefKeys.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// RINGSIDE_CONTENT, when set, names the content folder; otherwise the one in the source tree is
// used.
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
  // Members are built in the order they are declared, and app_ takes device_ in its constructor,
  // so device_ has to come first. It is also destroyed last.
  Device device_;
  Application app_;
};

class ProgressKeysTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(ProgressKeysTest, TierCountersLiveUnderTheTierNumberInDecimal) {
  // Zero, negative tiers and INT_MIN are included because a hand-written conversion often fails
  // there: INT_MIN has no positive counterpart to negate.
  const std::pair<int, const char*> cases[] = {
      {3, "GetWatchVideo3"},   {10, "GetWatchVideo10"},   {0, "GetWatchVideo0"},
      {-1, "GetWatchVideo-1"}, {-12, "GetWatchVideo-12"}, {INT_MIN, "GetWatchVideo-2147483648"},
  };
  AppRun run(dir.str());
  for (const auto& [tier, key] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(keys::WatchVideoKey(tier), key);
    // Each case writes a value other than 0, so reading 0 here shows that no earlier case wrote to
    // this tier's key.
    EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(tier), 0);
    // Tier 3 stores 8, tier 10 stores 12 and tier -12 stores 1. None of the values is the fallback
    // -99, so the read below can't pass on a missing key.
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
    // The two keys differ only in the case of a letter. Each step changes one and then looks at
    // the other, so a store that ignored case would fail at the first HasKey.
    AppRun run(dir.str());
    run.prefs().SetInt(keys::characterIndex, 2);
    EXPECT_FALSE(run.prefs().HasKey(keys::CharacterIndex));
    run.prefs().SetInt(keys::CharacterIndex, 5);
    EXPECT_EQ(run.prefs().GetInt(keys::characterIndex, 0), 2);
    run.prefs().DeleteKey(keys::characterIndex);
    EXPECT_EQ(run.prefs().GetInt(keys::CharacterIndex, 0), 5);
  }
  AppRun again(dir.str());
  EXPECT_FALSE(again.prefs().HasKey(keys::characterIndex));
  EXPECT_EQ(again.prefs().GetInt(keys::CharacterIndex, 0), 5);
}

TEST_F(ProgressKeysTest, ValuesSurviveARestartAndTheTierChoiceDoesNot) {
  {
    // This run ends with the inner block, before the next one opens the folder, so the values read
    // later must come from the disk.
    AppRun run(dir.str());
    GameDataWatchVideoStore::SetCoins(900);
    GameDataWatchVideoStore::SetWatchedVideo(10, 4);
    run.prefs().SetInt(keys::LevelLock, INT_MIN);
    GlobalConstant::watchVideo() = 3;
  }
  AppRun again(dir.str());
  EXPECT_EQ(GameDataWatchVideoStore::GetCoins(), 900);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(10), 4);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 0);
  EXPECT_EQ(again.prefs().GetInt(keys::LevelLock, 0), INT_MIN);
  // The 3 set in the first run is gone and the choice is 1 again, since a new run doesn't take it
  // over.
  EXPECT_EQ(GlobalConstant::watchVideo(), 1);
}

TEST_F(ProgressKeysTest, DeleteDataForgetsTheBalanceAndTheOlderShopsKeysOnly) {
  AppRun run(dir.str());
  PrefStore& prefs = run.prefs();
  // MyMoney is written along with the others as the control: DeleteData must leave it and the tier
  // counter alone.
  for (std::string_view key : {keys::Coins, keys::Guns, keys::Ammo, keys::MyMoney})
    prefs.SetInt(key, 50);
  GameDataWatchVideoStore::SetWatchedVideo(1, 2);
  // "PurchasedItem" is absent: deleting it is harmless.
  GameDataWatchVideoStore store;
  store.DeleteData();
  for (std::string_view key : {keys::Coins, keys::Guns, keys::PurchasedItem, keys::Ammo})
    EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetInt(keys::MyMoney, 0), 50);
  EXPECT_EQ(GameDataWatchVideoStore::GetWatchedVideo(1), 2);
  EXPECT_EQ(GameDataWatchVideoStore::GetCoins(), 0);
}

}  // namespace
}  // namespace ringside
