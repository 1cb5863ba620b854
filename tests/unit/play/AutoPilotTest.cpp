#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"
#include "play/AutoPilot.h"
#include "progress/PrefKeys.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  bool through = false;
  std::vector<std::string> steps;
  int coins = 0;
  int levelLock = 0;
};

// One unattended run of the shipped game on a fresh data folder.
RunResult RunOnce(std::uint32_t seed) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  Settings settings = Settings::LoadFile((fs::path(content) / "settings.json").string());
  const fs::path data = fs::temp_directory_path() / ("ringside-auto-" + std::to_string(getpid()));
  fs::remove_all(data);
  RunResult result;
  {
    Device device;
    Application app(settings, data.string(), device, std::make_shared<Log>());
    app.Start();
    AutoPilot pilot(app, seed);
    result.through = pilot.Run(600);
    result.steps = pilot.Steps();
    result.coins = app.prefs().GetInt(keys::Coins, 0);
    result.levelLock = app.prefs().GetInt(keys::LevelLock, 0);
    app.Quit();
  }
  fs::remove_all(data);
  return result;
}

TEST(AutoPilot, PlaysAStoryAndAStoreVideoTheSameWayForItsSeed) {
  const RunResult first = RunOnce(12345);
  ASSERT_TRUE(first.through) << (first.steps.empty() ? "" : first.steps.back());
  const auto has = [&](const std::string& step) {
    return std::find(first.steps.begin(), first.steps.end(), step) != first.steps.end();
  };
  EXPECT_TRUE(has("fighter chosen"));
  EXPECT_TRUE(has("level 0 selected"));
  EXPECT_TRUE(has("rewarded video requested"));
  EXPECT_EQ(first.steps.back(), "back to the main menu");
  EXPECT_GE(first.levelLock, 1);  // at least one battle won
  EXPECT_GE(first.coins, 200);    // a won level and the first store tier

  const RunResult again = RunOnce(12345);
  EXPECT_EQ(again.steps, first.steps);
  EXPECT_EQ(again.coins, first.coins);
  EXPECT_EQ(again.levelLock, first.levelLock);
}

}  // namespace
}  // namespace ringside
