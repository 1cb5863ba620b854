// The game on a small disk (a tmpfs of 512 KB mounted for the test; skipped where none can
// be mounted): the journal fits, so a long session keeps what it would on a big disk, and
// on a disk that is full for good the player is told while every value stays in memory
// until a write succeeds.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

#include "Application.h"
#include "platform/prefs/PrefStore.h"
#include "sim/EconomySimulator.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// A tmpfs of `kilobytes` over a fresh folder, unmounted with the object.
class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes) {
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = mount("tmpfs", dir_.str().c_str(), "tmpfs", 0, size.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(dir_.str().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::string operator/(const std::string& name) const { return dir_ / name; }
  // Takes all the room that is left.
  void Fill() {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  void Free() { std::filesystem::remove(dir_ / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

const std::string kSettings = std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json";

// A long session that writes often: battles, videos, the showroom and the shop.
PlayerPolicy RichPolicy() {
  return PlayerPolicy::FromJson(nlohmann::json::parse(R"({"sessionSeconds": 3600,
      "continueProbability": 0.9, "videoWatchProbability": 1.0, "showroomEveryBattles": 2,
      "buyWhenCoinsAtLeast": 300, "shopEveryBattles": 2})"));
}

std::vector<std::pair<std::string, int>> PlayedSession(const std::string& folder) {
  const PlayerPolicy policy = RichPolicy();
  const std::uint64_t seed = EconomySimulator::SessionSeed(7, 0);
  const Settings settings =
      EconomySimulator::SessionSettings(Settings::LoadFile(kSettings), policy, seed);
  Device device;
  {
    Application app(settings, folder, device);
    const SessionResult result = EconomySimulator::PlaySession(
        app, policy, seed, policy.sessionSeconds + EconomySimulator::kOvertimeSeconds);
    EXPECT_EQ(result.error, "");
  }
  return PrefStore::ReadOnly(folder, nullptr)->All();
}

TEST(SmallDiskTest, ALongSessionKeepsWhatItWouldOnABigDisk) {
  SmallDisk disk(512);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  TempDir big;
  const auto expected = PlayedSession(big / "data");
  ASSERT_GT(expected.size(), 10u);
  EXPECT_EQ(PlayedSession(disk / "data"), expected);
}

TEST(SmallDiskTest, AFullDiskIsShownAndValuesWaitInMemoryForRoom) {
  SmallDisk disk(512);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  Device device;
  {
    Application app(Settings::LoadFile(kSettings), disk / "data", device);
    app.Start();
    PrefStore& store = app.prefs();
    store.SetInt("Coins", 40);
    EXPECT_EQ(app.SavingNotice(), "");
    disk.Fill();
    store.SetInt("Coins", 50);
    {
      PrefStore::WriteGroup win(store);
      store.SetInt("LevelLock", 3);
      store.SetInt("SelectedLevel", 3);
    }
    EXPECT_FALSE(store.IsDurable());
    EXPECT_EQ(store.GetInt("Coins", 0), 50);
    EXPECT_EQ(app.SavingNotice(),
              "Progress is not being saved (database or disk is full): it is kept while the "
              "game runs.");
    // Room again: the next write-back (a pause, the quit) writes everything.
    disk.Free();
    store.RequestCheckpoint();
    EXPECT_TRUE(store.IsDurable());
    EXPECT_EQ(app.SavingNotice(), "");
    app.Quit();
  }
  const auto stored = PrefStore::ReadOnly(disk / "data", nullptr);
  EXPECT_EQ(stored->GetInt("Coins", 0), 50);
  EXPECT_EQ(stored->GetInt("LevelLock", 0), 3);
  EXPECT_EQ(stored->GetInt("SelectedLevel", 0), 3);
}

}  // namespace
}  // namespace ringside
