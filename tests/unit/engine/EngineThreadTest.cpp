// Threaded cases: their names carry "Thread" so that CI runs them under TSan
// (scripts/tsan; the filter is *Thread*:*Concurren*:*HandOff*).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"
#include "progress/StoredKeys.h"
#include "sim/MenuDriver.h"

namespace ringside {
namespace {

TEST(EngineThreadTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  constexpr int kThreads = 4;
  constexpr int kPosts = 200;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);
  int offMainThread = 0;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        engine.Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
          seen[t].push_back(i);
        });
        engine.log().Info("posted");
      }
    });
  // Frames run while the posters are still going.
  for (int frame = 0; frame < 50; ++frame) engine.Frame();
  for (auto& poster : posters) poster.join();
  engine.Frame();

  EXPECT_EQ(offMainThread, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
  EXPECT_EQ(engine.log().Size(), static_cast<std::size_t>(kThreads * kPosts));
}

// Each session its own engine on its own thread, as the simulator runs them: nothing
// class-wide is shared, so the sessions neither race nor see each other's values.
TEST(EngineThreadTest, ApplicationsOnSeparateThreadsShareNothing) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  const std::filesystem::path root = std::filesystem::path(content).parent_path();
  Settings settings = Settings::LoadFile((root / "content" / "settings.json").string());
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("ringside-threads-" + std::to_string(getpid()));
  constexpr int kSessions = 4;
  std::vector<int> coins(kSessions, -1);
  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s)
    sessions.emplace_back([&, s] {
      Device device;
      Application app(settings, (scratch / std::to_string(s)).string(), device);
      app.Start();
      app.engine().LoadSceneFile((root / "tests" / "fixtures" / "widgets.json").string());
      app.engine().RunFrames(5);
      app.engine().Post([s] { PrefStore::Current().SetInt(keys::Coins.name(), 100 + s); });
      app.engine().RunFrames(5);
      coins[s] = app.prefs().GetInt(keys::Coins.name(), -1);
    });
  for (auto& session : sessions) session.join();
  std::filesystem::remove_all(scratch);
  for (int s = 0; s < kSessions; ++s) EXPECT_EQ(coins[s], 100 + s);
}

// Sessions on threads of their own build from one read of the content, as the simulator's
// do: each reaches the main menu of the shipped game.
TEST(EngineThreadTest, SessionsOnThreadsShareOneReadOfTheContent) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  Settings settings =
      Settings::LoadFile((std::filesystem::path(content) / "settings.json").string());
  const auto prototypes = Application::Prototypes(settings);
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("ringside-shared-" + std::to_string(getpid()));
  constexpr int kSessions = 4;
  std::vector<int> reached(kSessions, 0);
  std::vector<std::thread> sessions;
  for (int s = 0; s < kSessions; ++s)
    sessions.emplace_back([&, s] {
      Device device;
      Application app(settings, (scratch / std::to_string(s)).string(), device, nullptr,
                      prototypes);
      app.Start();
      reached[s] = RunToMainMenu(app.engine(), 60) && app.engine().prototypes() == prototypes;
    });
  for (auto& session : sessions) session.join();
  std::filesystem::remove_all(scratch);
  EXPECT_EQ(reached, std::vector<int>(kSessions, 1));
}

}  // namespace
}  // namespace ringside
