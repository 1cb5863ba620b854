// Frames of the running game against an empty frame of the same engine, in the same run:
// the main menu with the coin store, the shop widgets and the more-games panel open, and
// a battle with its HUD (each frame is one fixed step plus the frame's updates).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.h"
#include "BenchApp.h"
#include "BenchGoals.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "rewards/WatchVideoStore.h"
#include "screens/DefaultMainMenuScreen.h"

namespace ringside {
namespace {

using Clock = std::chrono::steady_clock;

struct FrameFigures {
  double secondsPerFrame = 0;
  double allocationsPerFrame = 0;
};

// Runs the benchmark's frames; `before` runs ahead of each frame (input for the battle).
template <class BeforeFrame>
FrameFigures RunFrames(benchmark::State& state, Engine& engine, BeforeFrame before) {
  const std::uint64_t allocations = bench::AllocationCount();
  std::uint64_t frames = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    before(frames);
    engine.Frame();
    ++frames;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  FrameFigures f;
  f.secondsPerFrame = seconds / static_cast<double>(frames);
  f.allocationsPerFrame =
      static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(frames);
  state.counters["allocations/frame"] = f.allocationsPerFrame;
  return f;
}

void ReportFrame(const char* name, const FrameFigures& f, double goalMicros) {
  const double overEmpty = (f.secondsPerFrame - bench::EmptyFrameSeconds()) * 1e6;
  bench::ReportGoal(
      {std::string(name) + " frame over an empty frame", overEmpty, "us", goalMicros});
  bench::ReportGoal(
      {std::string(name) + " frame allocations", f.allocationsPerFrame, "alloc", 0, true});
}

// The same application with no scene loaded: the engine's own cost of a frame.
void BM_EmptyFrame(benchmark::State& state) {
  bench::BenchApp app;
  app.app().Begin();
  app.engine().RunFrames(2);
  const FrameFigures f = RunFrames(state, app.engine(), [](std::uint64_t) {});
  bench::SetEmptyFrameSeconds(f.secondsPerFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_MainMenuFrame(benchmark::State& state) {
  bench::BenchApp app;
  Engine& engine = app.engine();
  if (!app.RunToMainMenu()) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  // The coin store next to the menu (its switch would hide the menu), the shop widgets,
  // and the more-games panel through the menu's own button operation.
  if (GameObject* store = engine.Find("/CoinStore")) store->SetActive(true);
  GameObject* canvas = engine.Find("/Canvas");
  if (!engine.FindObjectOfType<WatchVideoStore>(true))
    engine.Instantiate(*engine.PrefabTemplate("CoinStorePanel"), canvas);
  engine.Instantiate(*engine.PrefabTemplate("ShopPanel"), canvas);
  if (auto* menu = engine.FindObjectOfType<DefaultMainMenuScreen>()) menu->showjs();
  engine.Advance(5);  // past the panels' first requests and the banner
  ReportFrame("menu", RunFrames(state, engine, [](std::uint64_t) {}), 2);
}
BENCHMARK(BM_MainMenuFrame);

void BM_BattleFrame(benchmark::State& state) {
  bench::BenchApp app;
  Engine& engine = app.engine();
  if (!app.RunToMainMenu()) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  FightFramework* fw = FightFramework::Instance();
  fw->battle.roundTime = 0;  // no time over while the bench runs
  fw->SetCPU(1, false);
  fw->SetCPU(2, false);
  fw->SetPlayer1Name("Kaito");
  fw->SetPlayer2Name("Mara");
  fw->StartBattle(0);
  engine.Advance(4);  // past the round call and the fight call
  if (!fw->GetBattleHud() || !fw->IsBattleRunning()) {
    state.SkipWithError("no battle with a HUD");
    return;
  }
  ReportFrame("battle",
              RunFrames(state, engine,
                        [fw](std::uint64_t frame) {
                          fw->QueueInput(1, frame % 2 ? InputKey::Left : InputKey::Right);
                        }),
              5);
}
BENCHMARK(BM_BattleFrame);

}  // namespace
}  // namespace ringside
