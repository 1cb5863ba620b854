// What the terminal host does each frame besides the engine's frame: the screen view built
// from the widget tree and, when it changed, laid out as lines. An unchanged menu (the coin
// store's tiers, the shop and the more-games panel open) must cost little and allocate
// nothing; a battle changes every frame and still allocates nothing once running.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.h"
#include "BenchApp.h"
#include "BenchGoals.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "play/TerminalView.h"
#include "screens/DefaultMainMenuScreen.h"
#include "view/ScreenView.h"

namespace ringside {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 5;

struct ViewFigures {
  double micros = 0;
  double allocations = 0;
  double changedShare = 0;  // frames whose view changed
};

// Runs `frame` (the engine's part, may do nothing) then the host's view work per iteration.
template <class EngineFrame>
ViewFigures RunViewFrames(benchmark::State& state, Engine& engine, EngineFrame frame) {
  ScreenView view;
  TerminalView lines;
  for (int i = 0; i < 600; ++i) {  // buffers grow to the screen's size
    frame();
    if (view.Build(engine)) lines.Layout(view);
  }
  std::uint64_t frames = 0, changed = 0, allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    frame();
    const std::uint64_t before = bench::ThreadAllocationCount();
    const auto start = Clock::now();
    if (view.Build(engine)) {
      lines.Layout(view);
      ++changed;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    allocations += bench::ThreadAllocationCount() - before;
    benchmark::DoNotOptimize(lines.Lines().data());
    ++frames;
  }
  ViewFigures f;
  f.micros = seconds * 1e6 / static_cast<double>(frames);
  f.allocations = static_cast<double>(allocations) / static_cast<double>(frames);
  f.changedShare = static_cast<double>(changed) / static_cast<double>(frames);
  state.counters["view_us"] = f.micros;
  state.counters["alloc/frame"] = f.allocations;
  state.counters["changed"] = f.changedShare;
  return f;
}

bool OpenMenuPanels(bench::BenchApp& app) {
  Engine& engine = app.engine();
  if (!app.RunToMainMenu()) return false;
  if (GameObject* store = engine.Find("/CoinStore")) store->SetActive(true);
  if (GameObject* shop = engine.Find("/Shop")) shop->SetActive(true);
  if (auto* menu = engine.FindObjectOfType<DefaultMainMenuScreen>()) menu->showjs();
  engine.Advance(5);  // past the panels' first requests and the banner
  return true;
}

// The same screen with no frame between builds: the cost of noticing that nothing changed.
void BM_TerminalViewUnchangedMenu(benchmark::State& state) {
  bench::BenchApp app;
  if (!OpenMenuPanels(app)) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  RunViewFrames(state, app.engine(), [] {});
}
BENCHMARK(BM_TerminalViewUnchangedMenu)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Menu frames as they run (the more-games panel rotates, the balance is refreshed).
void BM_TerminalViewMenuFrame(benchmark::State& state) {
  bench::BenchApp app;
  if (!OpenMenuPanels(app)) {
    state.SkipWithError("the main menu did not show");
    return;
  }
  Engine& engine = app.engine();
  RunViewFrames(state, engine, [&engine] { engine.Frame(); });
}
BENCHMARK(BM_TerminalViewMenuFrame)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A real fight (computer against computer, the round timer on, one battle after another):
// names, timer, life bars and fighters move, so the view changes every frame.
void BM_TerminalViewFightFrame(benchmark::State& state) {
  bench::BenchApp app;
  Engine& engine = app.engine();
  if (!app.RunToMainMenu() || !app.StartFight()) {
    state.SkipWithError("no fight started");
    return;
  }
  RunViewFrames(state, engine, [&] {
    // The next fight's start is the engine's part, which the view's time leaves out.
    if (!bench::BenchApp::Fighting() && !app.StartFight()) state.SkipWithError("no fight started");
    engine.Frame();
  });
}
BENCHMARK(BM_TerminalViewFightFrame)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

using bench::Figure;
using bench::GoalRow;
// The view of an unchanged menu costs less than what the terminal host spent on it before
// (5 us a frame) and allocates nothing; the menu frame is the baseline it is read against.
const bool goals[] = {
    bench::AddGoal({"terminal view, unchanged menu",
                    Figure::Counter("BM_TerminalViewUnchangedMenu", "view_us"), "us",
                    GoalRow::Kind::Below, 5, "menu frame", Figure::Time("BM_MainMenuFrame", "us")}),
    bench::AddGoal({"terminal view allocations, unchanged menu",
                    Figure::Counter("BM_TerminalViewUnchangedMenu", "alloc/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal({"terminal view, menu frame",
                    Figure::Counter("BM_TerminalViewMenuFrame", "view_us"), "us",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"terminal view allocations, menu frame",
                    Figure::Counter("BM_TerminalViewMenuFrame", "alloc/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal({"terminal view, fight frame (changes every frame)",
                    Figure::Counter("BM_TerminalViewFightFrame", "view_us"), "us",
                    GoalRow::Kind::Below, 10}),
    bench::AddGoal({"terminal view allocations, fight frame",
                    Figure::Counter("BM_TerminalViewFightFrame", "alloc/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
};

}  // namespace
}  // namespace ringside
