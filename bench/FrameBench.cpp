// Frames of the running game against an empty frame of the same engine, in the same run:
// the main menu from its first frame, with the coin store's tiers, the scene's own shop and
// the more-games panel opened by their buttons, and a real fight, computer against
// computer with the round timer on (hits, life changes, alerts paying coins, rounds and
// battles ending). Each frame is timed and its allocations counted, on every thread;
// SQLite's are the preference commits, counted apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "BenchApp.h"
#include "BenchGoals.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/MainMenuScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"
#include "progress/StoredKeys.h"
#include "sim/MenuDriver.h"

namespace ringside {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr std::int64_t kMenuFrames = 1800;     // the menu's first 30 seconds
constexpr std::int64_t kBattleFrames = 30000;  // several battles' worth
constexpr int kRepetitions = 5;

// Per-frame wall times and allocations of one repetition; the room is made before the
// frames run, so measuring allocates nothing.
class FrameLog {
 public:
  explicit FrameLog(std::int64_t frames) { micros_.reserve(static_cast<std::size_t>(frames)); }

  template <class Run>
  void Measure(Run run) {
    const std::uint64_t allocations = bench::AllocationCount();
    const std::uint64_t own = bench::ThreadAllocationCount();
    const std::uint64_t store = bench::StoreAllocationCount();
    const auto start = WallClock::now();
    if (trace_) bench::TraceAllocations(true);
    run();
    if (trace_) bench::TraceAllocations(false);
    const auto end = WallClock::now();
    micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    const std::uint64_t all = bench::AllocationCount() - allocations;
    const std::uint64_t commits = bench::StoreAllocationCount() - store;
    allocations_ += all;
    mainThread_ += bench::ThreadAllocationCount() - own;
    framesAllocating_ += all > 0;
    storeAllocations_ += commits;
    framesCommitting_ += commits > 0;
  }

  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    const double frames = static_cast<double>(micros_.size());
    std::sort(micros_.begin(), micros_.end());
    auto at = [this](double q) {
      return micros_[std::min(micros_.size() - 1,
                              static_cast<std::size_t>(q * static_cast<double>(micros_.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros_.back();
    state.counters["alloc/frame"] = static_cast<double>(allocations_) / frames;
    state.counters["main_alloc/frame"] = static_cast<double>(mainThread_) / frames;
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating_);
    state.counters["store_alloc/frame"] = static_cast<double>(storeAllocations_) / frames;
    state.counters["committing_frames"] = static_cast<double>(framesCommitting_);
  }

 private:
  std::vector<double> micros_;
  const bool trace_ = std::getenv("RINGSIDE_TRACE_ALLOCATIONS") != nullptr;
  std::uint64_t allocations_ = 0;  // every thread's
  std::uint64_t mainThread_ = 0;   // the frame's own thread's
  std::uint64_t framesAllocating_ = 0;
  std::uint64_t storeAllocations_ = 0;
  std::uint64_t framesCommitting_ = 0;
};

// The same application with no scene loaded: the engine's own cost of a frame.
void BM_EmptyFrame(benchmark::State& state) {
  bench::BenchApp app;
  app.app().Begin();
  app.engine().RunFrames(2);
  for (auto _ : state) app.engine().Frame();
}
BENCHMARK(BM_EmptyFrame)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

bool Press(GameObject* object) {
  auto* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->Click();
}

// As a player would once the menu has faded in, each through its own button: the
// more-games panel and the shop, then the coin store (over the menu) and its tiers.
bool OpenThePanels(Engine& engine) {
  FrameworkScreen* menu = FightFramework::Instance()->GetCurrentScreen();
  GameObject& screen = menu->gameObject();
  return Press(screen.FindDescendant("MoreGames")) && Press(screen.FindDescendant("Shop")) &&
         Press(screen.FindDescendant("Store")) &&
         Press(engine.Find("/CoinStore/CoinStorePanel/MainPanel/OpenStore"));
}

bool MainMenuIsCurrent() {
  FightFramework* fw = FightFramework::Instance();
  return fw && dynamic_cast<MainMenuScreen*>(fw->GetCurrentScreen());
}

void BM_MainMenuFrame(benchmark::State& state) {
  bench::BenchApp app;
  Engine& engine = app.engine();
  app.app().Start();
  // Up to the frame that shows the menu; the measured frames begin with it.
  for (int i = 0; i < 3600 && !MainMenuIsCurrent(); ++i) {
    FightFramework* fw = FightFramework::Instance();
    if (fw && !fw->cameraFade().IsFading(engine)) fw->QueueInput(1, InputKey::Confirm);
    engine.Frame();
  }
  if (!MainMenuIsCurrent()) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  FrameLog log(state.max_iterations);
  bool opened = false;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Once the menu has run a frame (its Start finds the store) and faded in.
    if (!opened && frames++ > 0 && MainMenuShown(engine)) {
      opened = true;
      if (!OpenThePanels(engine)) state.SkipWithError("a menu button did not answer");
    }
    log.Measure([&engine] { engine.Frame(); });
  }
  log.Report(state);
}
BENCHMARK(BM_MainMenuFrame)
    ->Iterations(kMenuFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_BattleFrame(benchmark::State& state) {
  bench::BenchApp app;
  Engine& engine = app.engine();
  if (!app.RunToMainMenu()) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  // A player takes some seconds from the menu to a fight: the application's start-up
  // work (the first ad loads, the banner, the remote configuration) is done by then.
  engine.Advance(10);
  FrameLog log(state.max_iterations);
  int battles = 0;
  const int coinsBefore = keys::Coins.Get(app.app().prefs());
  for (auto _ : state) {
    if (!bench::BenchApp::Fighting()) {
      // Between battles: back to the menu and into the next one, untimed.
      state.PauseTiming();
      const bool started = app.StartFight();
      state.ResumeTiming();
      if (!started) {
        state.SkipWithError("no battle started");
        break;
      }
      ++battles;
    }
    log.Measure([&engine] { engine.Frame(); });
  }
  log.Report(state);
  state.counters["battles"] = battles;
  state.counters["coins"] = keys::Coins.Get(app.app().prefs()) - coinsBefore;
}
BENCHMARK(BM_BattleFrame)
    ->Iterations(kBattleFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

using bench::Figure;
using bench::GoalRow;
const bool goals[] = {
    bench::AddGoal({"menu frame over an empty frame", Figure::Time("BM_MainMenuFrame", "us"), "us",
                    GoalRow::Kind::OverAtMost, 2, "empty frame",
                    Figure::Time("BM_EmptyFrame", "us")}),
    bench::AddGoal({"menu frame allocations (first 30 s)",
                    Figure::Counter("BM_MainMenuFrame", "alloc/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal({"  of which on the frame's own thread",
                    Figure::Counter("BM_MainMenuFrame", "main_alloc/frame"), "alloc",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"menu frame preference-commit allocations",
                    Figure::Counter("BM_MainMenuFrame", "store_alloc/frame"), "alloc",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"battle frame over an empty frame", Figure::Time("BM_BattleFrame", "us"), "us",
                    GoalRow::Kind::OverAtMost, 5, "empty frame",
                    Figure::Time("BM_EmptyFrame", "us")}),
    bench::AddGoal({"battle frame median (wall)", Figure::Counter("BM_BattleFrame", "median_us"),
                    "us", GoalRow::Kind::Shown}),
    bench::AddGoal({"battle frame p99 (wall)", Figure::Counter("BM_BattleFrame", "p99_us"), "us",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"battle frame maximum (wall)", Figure::Counter("BM_BattleFrame", "max_us"),
                    "us", GoalRow::Kind::Shown}),
    bench::AddGoal({"battle frame allocations, commits apart",
                    Figure::Counter("BM_BattleFrame", "alloc/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal({"  of which on the frame's own thread",
                    Figure::Counter("BM_BattleFrame", "main_alloc/frame"), "alloc",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"battle frame preference-commit allocations",
                    Figure::Counter("BM_BattleFrame", "store_alloc/frame"), "alloc",
                    GoalRow::Kind::Shown}),
};

}  // namespace
}  // namespace ringside
